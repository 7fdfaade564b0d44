#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_form.h"

#include <optional>
#include <string>
#include <string_view>

// The Ninja engine: sign-in on the portal's form in the browser, the portal's hand-over to the blog's
// admin pages by the blog ID, the entry sent as a UTF-8 urlencoded form by an inline post, whose
// JSON-like reply names the new entry.
bool Edit_NINJA(BlogEngineContext& ctx);
std::string Post_NINJA(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The category id the word (as typed) picks on the editor (Shift-JIS page); the editor's first
// category value when no option holds the word.
std::string NinjaCategoryId(std::string_view editor, std::string_view word);

// What the reply to the entry post names, each member read as a value, quoted or not, wherever it stands;
// nothing when its result is not "ok" (in any case), the entry id is not a number or the post id is blank.
struct NinjaSaved {
    std::string entryId; // trimmed
    std::string postId;  // as the reply holds it: the registered entry's address takes it so
};
std::optional<NinjaSaved> NinjaSavedOf(std::string_view reply);

// What the entry form carries besides the fixed fields.
using NinjaEntry = BlogEntryText;

// The urlencoded body of the entry: 27 fields in the service's order, text in UTF-8.
std::string NinjaEntryBody(const NinjaEntry& entry);
