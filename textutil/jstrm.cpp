/*
 * Provides Shift-JIS-aware position checks, character-counted copying and blank trimming.
 * Character boundaries are found either by counting lead-byte values (IsTrailByte) or by walking
 * from the start (MBCopy). TrimZ relies on IsTrailByte to avoid cutting half a character.
 */
#include "textutil/jstrm.h"

#include "platform/codepage932.h"
#include "textutil/text_error.h"

namespace {

bool IsLead(std::string_view s, std::size_t index) {
    return platform::IsLeadByte(static_cast<unsigned char>(s[index]));
}

bool EndsWithFullWidthSpace(std::string_view s) {
    return s.size() >= 2 && s[s.size() - 2] == '\x81' && s[s.size() - 1] == '\x40';
}

} // namespace

// A non-lead byte always ends a character, so the byte after it starts one. Worked example: lead,
// lead, X with Index 3 counts two leads, an even run, so X is not a trail.
bool IsTrailByte(std::string_view S, int Index) {
    if (Index < 1 || static_cast<std::size_t>(Index) > S.size()) {
        throw TextError("Illegal Index");
    }
    // Only a run of lead-byte values leaves character boundaries uncertain; count it back from Index.
    std::size_t leadRun = 0;
    for (std::size_t pos = static_cast<std::size_t>(Index) - 1; pos > 0 && IsLead(S, pos - 1); --pos) {
        ++leadRun;
    }
    return leadRun % 2 == 1;
}

// Start + Count is computed in 64 bits so it cannot overflow. A Start below 1 simply begins at the
// first character. Worked example: in "a", a lead pair, then "b", Start 2 and Count 2 give the
// pair and "b".
std::string MBCopy(std::string_view S, int Start, int Count) {
    std::string result;
    if (Count <= 0) {
        return result;
    }
    const long long last = static_cast<long long>(Start) + Count - 1;
    long long number = 1;
    for (std::size_t pos = 0; pos < S.size() && number <= last; ++number) {
        // A lead byte at the very end counts as a one-byte character.
        const std::size_t length = IsLead(S, pos) && pos + 1 < S.size() ? 2 : 1;
        if (number >= Start) {
            result.append(S.substr(pos, length));
        }
        pos += length;
    }
    return result;
}

std::string TrimZ(std::string_view S) {
    for (;;) {
        if (!S.empty() && S.front() == ' ') {
            S.remove_prefix(1);
        } else if (S.size() >= 2 && S[0] == '\x81' && S[1] == '\x40') {
            S.remove_prefix(2);
        } else {
            break;
        }
    }
    // Stop on the empty text: a text of nothing but blanks must not reach the index check.
    while (!S.empty()) {
        // A final byte counted as a trail is never cut alone; only a full-width space pair is
        // removed.
        if (IsTrailByte(S, static_cast<int>(S.size()))) {
            if (!EndsWithFullWidthSpace(S)) {
                break;
            }
            S.remove_suffix(2);
        } else if (S.back() == ' ') {
            S.remove_suffix(1);
        } else {
            break;
        }
    }
    return std::string(S);
}
