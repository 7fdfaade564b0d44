#pragma once

// The engines' read-back of a post: the entry list's newest entry before the post and after it.

#include <optional>
#include <string>

// The newest entry an entry list shows (its address or id); nothing when the list shows none.
using ListedEntry = std::optional<std::string>;

// The text read from an entry list as a listed entry: nothing when it is empty.
ListedEntry ListedUnlessEmpty(std::string text);

// The entry listed newest after the post when it is the new one: listed, and not the entry listed
// newest before the post, so that an older entry is never taken for the new one.
std::optional<std::string> NewEntryAfterPost(const ListedEntry& before, const ListedEntry& after);
