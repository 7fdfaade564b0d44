#pragma once

#include "blogs/blog_engine_context.h"

#include <string>
#include <string_view>

// The Yaplog engine: sign-in by a form post on the service's secure side, the entry saved by a
// Shift-JIS form post, and its address built from the entry id the editor form carries.
bool Edit_YAPLOG(BlogEngineContext& ctx);
std::string Post_YAPLOG(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The urlencoded sign-in body (Shift-JIS bytes encoded as they are).
std::string YaplogSignInBody(const std::string& loginId, const std::string& password);

// The id of the category option the word picks in the editor (Shift-JIS); "0" when none. An empty
// word picks the option "(カテゴリなし)".
std::string YaplogCategoryId(std::string_view page, std::string_view word);

// The new entry's address: the blog address with a closing "/" added when missing, "archive/" and
// the trimmed entry id.
std::string YaplogEntryAddress(const std::string& blogUrl, const std::string& entryId);

// The editor form's hidden values, Shift-JIS as read.
struct YaplogEditorForm {
    std::string entryId;
    std::string category1st;
    std::string category2nd;
    std::string category3rd;
    std::string entryType;
    std::string showDatetime;
    std::string groupMemberId;
    std::string kind;
    std::string mmParm;
    std::string csrfToken;
    std::string entryFlg;
    std::string orgPublicFlag;
};

// The hidden values of an editor page (Shift-JIS).
YaplogEditorForm YaplogEditorFormOf(std::string_view page);

// What the entry form carries besides the hidden values and the fixed fields (Shift-JIS).
struct YaplogEntry {
    std::string title;
    std::string categoryId = "0";
    std::string body;
    bool comments = false;
    bool trackbacks = false;
};

// The urlencoded entry body: 30 fields in the service's order, every value in Shift-JIS.
std::string YaplogEntryBody(const YaplogEditorForm& form, const YaplogEntry& entry);
