#include "blogs/blog_engine_new_entry.h"

std::optional<std::string> NewEntryAfterPost(const ListedEntry& before, const ListedEntry& after) {
    if (!after || after->empty() || after == before)
        return std::nullopt;
    return after;
}
