#pragma once

#include <string>
#include <string_view>

// The keyword box's text (Shift-JIS) ready for a search: trimmed with TrimZ, every full-width space a blank.
std::string PrepareSearchKeyword(std::string_view keywordBox);

// A prepared keyword in UTF-8, percent-encoded; a blank becomes "+".
std::string EncodeSearchKeyword(std::string_view prepared);

// The YouTube form: blanks become "+" before encoding, so they travel as "%2B".
std::string EncodeYouTubeKeyword(std::string_view prepared);
