#pragma once

#include <string>
#include <string_view>

// A Twitter user name becomes, trimmed, the name of the account's folder under ".\tweet". These keep
// such a name from leading anywhere but to one folder right under it.

// The user name without blanks and control characters at both ends, as the folder is named.
std::string TrimmedUserName(std::string_view userName);

// True when the trimmed name is one safe folder name: not empty, not "." or "..", and without a
// path separator ("/" or "\"), a control character or a damaged double-byte character.
bool IsSafeTweetFolderName(std::string_view userName);

// The folder name for the user name: the trimmed name when it is safe; otherwise every separator,
// control character and damaged byte becomes "_", and a name of dots only or nothing becomes
// underscores, so that names from old files still get a folder of their own.
std::string TweetFolderName(std::string_view userName);
