/*
 * Removes HTML tags in one pass, keeping only the characters outside angle brackets; for example,
 * "x<b>y</b>" gives "xy".
 */
#include "search/search_rmtag.h"

std::string rmtag2(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool outside = true;
    for (char c : s) {
        if (c == '<')
            outside = false;
        else if (c == '>')
            outside = true;
        else if (outside)
            out += c;
    }
    return out;
}
