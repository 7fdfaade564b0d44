#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_new_entry.h"

#include <ctime>
#include <string>
#include <string_view>

// The JUGEM engine: sign-in on the portal's form in the browser (with up to three further
// attempts), the entry sent as an EUC-JP urlencoded form by an inline post to the simple editor, its
// id read back from the entry list.
bool Edit_JUGEM(BlogEngineContext& ctx);
std::string Post_JUGEM(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The category id the word picks on the simple editor (Shift-JIS page); "0" when no option matches.
// An empty word (after trimming) searches for the service's "no category" option.
std::string JugemCategoryId(std::string_view editor, std::string_view word);

// The id of the newest entry on the entry list (Shift-JIS page); nothing when it lists none.
ListedEntry JugemNewestEntryId(std::string_view list);

// What the entry form carries besides the fixed fields (Shift-JIS text).
struct JugemEntry {
    std::string title;
    std::string categoryId;
    std::string body;
    bool comments = false;
    bool trackbacks = false;
    std::tm when{};
};

// The urlencoded body of the entry: 24 fields in the service's order, text in EUC-JP.
std::string JugemEntryBody(const JugemEntry& entry);
