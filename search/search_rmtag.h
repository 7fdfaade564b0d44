#pragma once

#include <string>
#include <string_view>

// S without its HTML tags: every span from a "<" to the next ">" goes, brackets included; a lone ">" is
// dropped, an unclosed "<" drops the rest. Safe on Shift-JIS and UTF-8, whose multi-byte characters never
// use these bytes.
std::string rmtag2(std::string_view s);
