#pragma once

#include "blogs/blog_engine_context.h"

#include <optional>
#include <string>
#include <string_view>

// The Cocolog engine: sign-in by a form post to the sign-in host with the portal's two tokens, the
// entry saved by a form post in UTF-8 on the admin host, and its permalink read from the editor once
// it shows again.
bool Edit_COCOLOG(BlogEngineContext& ctx);
std::string Post_COCOLOG(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// How many times the editor is looked for after saving, one pause of 5000 ms before each look.
inline constexpr int kCocologSavePolls = 180;

// The urlencoded sign-in body; the tokens are Shift-JIS as read from the portal's page.
std::string CocologSignInBody(const std::string& loginId, const std::string& password,
                              const std::string& back, const std::string& csrf);

// The id of the category option the word picks in the editor (Shift-JIS); "0" when none. An empty
// word picks the option that says no category is chosen.
std::string CocologCategoryId(std::string_view page, std::string_view word);

// The new entry's address: the string value of the page's first "permalink" key, when it is an
// http or https address; nothing otherwise.
std::optional<std::string> CocologPermalink(std::string_view page);

// What the entry form carries besides the fixed fields, Shift-JIS as read or given.
struct CocologEntry {
    std::string authorId;
    std::string blogId;
    std::string statusOld;
    std::string magicToken;
    std::string addPhotoId;
    std::string title;
    std::string categoryId = "0";
    std::string body;
    bool comments = false;
    bool trackbacks = false;
};

// The urlencoded entry body: 21 fields in the service's order, every value in UTF-8.
std::string CocologEntryBody(const CocologEntry& entry);
