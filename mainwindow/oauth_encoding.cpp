/*
 * Percent-encodes bytes the way OAuth signing needs and rewrites an already-encoded query so that
 * its escapes match that form.
 */
#include "mainwindow/oauth_encoding.h"

#include "textutil/toolstd.h"

#include <array>
#include <utility>

namespace {

// The test is on the byte value, so every byte of multibyte text (0x80 and above) counts as
// reserved and is escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

} // namespace

// Hex digits are upper case and taken by nibble; for example "a b~" gives "a%20b~", and byte 0x82
// gives "%82".
std::string OAuthEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// The steps run in this order over the whole text, for example "a+b(c)" becomes "a%20b%28c%29",
// while "%7E" is turned back into "~".
std::string FixUpQuery(std::string_view query) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kSteps = {{
        {"(", "%28"},
        {")", "%29"},
        {"*", "%2A"},
        {"!", "%21"},
        {"$", "%24"},
        {"@", "%40"},
        {"'", "%27"},
        {",", "%2C"},
        {"+", "%20"},
        {"%7E", "~"},
    }};
    std::string text(query);
    for (const auto& [from, to] : kSteps)
        text = ReplaceAll(text, from, to);
    return text;
}
