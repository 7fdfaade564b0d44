#pragma once

#include <string>
#include <string_view>
#include <vector>

// One search hit before it becomes a MovieHit line (Shift-JIS text).
struct MovieHitFields {
    std::string title;
    std::string embed;
    std::string watchUrl;
    std::string mobileUrl;
    std::string description;
};

// The six TAB-separated fields of a MovieHit line; field 3 is always empty. A TAB, CR or LF inside a
// field becomes a blank so that the fields of the line cannot shift.
std::string BuildMovieHitLine(const MovieHitFields& hit);

// Field n (1-based) of a MovieHit line; "" when the line has fewer fields.
std::string MovieHitField(std::string_view line, int n);

// True when a line of the hit list already carries this watch-page address as field 4.
bool HitListHasWatchUrl(const std::vector<std::string>& hits, std::string_view watchUrl);
