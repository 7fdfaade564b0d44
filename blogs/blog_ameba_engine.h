#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_new_entry.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The Ameba engine: sign-in through the portal's login form in the browser (retried), the entry
// posted as one UTF-8 form, its address read back from the admin host's entry list.
bool Edit_AMEBLO(BlogEngineContext& ctx);
std::string Post_AMEBLO(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The theme the new-entry form (Shift-JIS) gives for the category word: the first option that holds
// the trimmed word ("ブログ" when it is empty), else the last option, else "10010769765".
std::string AmebaThemeId(std::string_view page, std::string_view categoryWord);

// The newest published entry's address on the entry list (Shift-JIS): the first link after the list's
// marker that starts with the entry prefix; nothing when the marker or such a link is missing.
ListedEntry AmebaNewestEntry(std::string_view list, const std::string& entryPrefix);

// What the entry form carries besides the fixed fields: text in Shift-JIS, hidden values as read.
struct AmebaEntry {
    std::string token;
    std::string entryId;
    std::string blogId;
    std::string blogName;
    std::string userId;
    std::string title;
    std::string themeId;
    std::string body;
    std::tm when{};
};

// The urlencoded entry body: 22 fields in the service's order, text in UTF-8.
std::string AmebaEntryBody(const AmebaEntry& entry);
