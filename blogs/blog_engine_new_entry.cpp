/*
 * Compares the newest listed entry before a post with the one after it.
 */
#include "blogs/blog_engine_new_entry.h"

ListedEntry ListedUnlessEmpty(std::string text) {
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<std::string> NewEntryAfterPost(const ListedEntry& before, const ListedEntry& after) {
    // Example: "a" before and "a" after gives nothing; nothing before and "b" after gives "b"; an
    // empty text after gives nothing.
    if (!after || after->empty() || after == before)
        return std::nullopt;
    return after;
}
