#include "accounts/account_tweet_folder.h"

#include "platform/codepage932.h"
#include "textutil/trim.h"

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

bool IsUnsafeSingleByte(unsigned char c) {
    return c == '/' || c == '\\' || IsControl(c);
}

bool IsDotName(std::string_view name) {
    return name == "." || name == "..";
}

// Walks the name by characters: a double-byte character is safe whole (its trail byte may be 0x5C),
// a single byte is checked by itself, a lead byte without a proper trail byte is damage.
template <typename OnCharacter> void ForEachCharacter(std::string_view name, OnCharacter onCharacter) {
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool doubleByte = platform::IsLeadByte(c) && i + 1 < name.size() &&
                                platform::IsTrailRange(static_cast<unsigned char>(name[i + 1]));
        const size_t length = doubleByte ? 2 : 1;
        const bool unsafe = doubleByte ? false : (platform::IsLeadByte(c) || IsUnsafeSingleByte(c));
        onCharacter(name.substr(i, length), unsafe);
        i += length;
    }
}

} // namespace

std::string TrimmedUserName(std::string_view userName) {
    return std::string(TrimBlankOrControl(userName));
}

bool IsSafeTweetFolderName(std::string_view userName) {
    const std::string name = TrimmedUserName(userName);
    if (name.empty() || IsDotName(name))
        return false;
    bool safe = true;
    ForEachCharacter(name, [&](std::string_view, bool unsafe) { safe = safe && !unsafe; });
    return safe;
}

std::string TweetFolderName(std::string_view userName) {
    std::string folder;
    ForEachCharacter(TrimmedUserName(userName),
                     [&](std::string_view character, bool unsafe) { folder += unsafe ? "_" : character; });
    if (folder.empty() || IsDotName(folder))
        folder.assign(folder.empty() ? 1 : folder.size(), '_');
    return folder;
}
