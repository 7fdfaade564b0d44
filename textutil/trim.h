#pragma once

#include <string>
#include <string_view>

// The text without blanks and control characters (codes 0 to 32) at both ends, as the class
// library's Trim; trail bytes of double-byte characters are never below 0x40, so Shift-JIS text is
// cut safely.
inline std::string_view TrimBlankOrControl(std::string_view s) {
    auto blankOrControl = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!s.empty() && blankOrControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blankOrControl(s.back()))
        s.remove_suffix(1);
    return s;
}

// The same as a text of its own.
inline std::string Trim(std::string_view s) { return std::string(TrimBlankOrControl(s)); }
