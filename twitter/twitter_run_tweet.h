#pragma once

#include <string>
#include <string_view>

// The tweet that ends a posting run: the first 90 characters of the entry's title (a double-byte
// character counting as one and never split), a blank and the new entry's address. Shift-JIS bytes.
std::string RunTweetText(std::string_view title, std::string_view address);
