/*
 * Turns the keyword box's Shift-JIS text into request form. It trims the text, turns each
 * full-width space into a blank, then converts it to UTF-8 and percent-encodes it.
 */
#include "search/search_keyword.h"

#include "platform/codepage932.h"
#include "textutil/jstrm.h"
#include "textutil/percent_encode.h"

std::string PrepareSearchKeyword(std::string_view keywordBox) {
    const std::string trimmed = TrimZ(keywordBox);
    std::string prepared;
    prepared.reserve(trimmed.size());
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        const auto byte = static_cast<unsigned char>(trimmed[i]);
        // A single-byte character, or a lead byte left without a trail byte at the end, is copied
        // alone.
        if (!platform::IsLeadByte(byte) || i + 1 >= trimmed.size()) {
            prepared += trimmed[i];
        } else if (byte == 0x81 && trimmed[i + 1] == '\x40') {
            prepared += ' ';
            ++i;
        } else {
            // Any other double-byte character is copied whole, and its trail byte is skipped.
            prepared.append(trimmed, i, 2);
            ++i;
        }
    }
    return prepared;
}

std::string EncodeSearchKeyword(std::string_view prepared) {
    return PercentEncode(platform::SjisToUtf8(prepared));
}

std::string EncodeYouTubeKeyword(std::string_view prepared) {
    std::string plus(prepared);
    for (char& c : plus) {
        if (c == ' ')
            c = '+';
    }
    return EncodeSearchKeyword(plus);
}
