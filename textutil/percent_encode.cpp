/*
 * Percent-encodes bytes in two styles: a form style with its own kept set and "+" for blanks, and
 * a strict unreserved style. Both use upper-case hexadecimal digits.
 */
#include "textutil/percent_encode.h"

namespace {

bool IsKept(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    return std::string_view("*@._-$!'()").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

// Worked example: a blank becomes "+", 0xE3 becomes "%E3", and "~" becomes "%7E". The reserve
// covers the worst case of three characters per byte.
std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char c : bytes) {
        if (IsKept(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// Unlike PercentEncode, a blank becomes "%20", "~" is kept, and "*", "@", "$", "!", "'", "(" and
// ")" are escaped, for example "*" becomes "%2A".
std::string PercentEncodeUnreserved(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}
