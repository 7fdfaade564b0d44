#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"

#include <optional>
#include <string>
#include <string_view>

namespace appdata {
struct ServiceSettings;
}

// The livedoor engine: sign-in by the member pages' form in the browser, the article posted as an
// EUC-JP multipart form by an inline post, its address read back from the list of articles.
bool Edit_LD1(BlogEngineContext& ctx);
std::string Post_LD1(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

inline constexpr char kLivedoorBoundary[] = "---------------------------7d7cb1e6031c";

// The member host's sign-in address, carrying the admin host's "/cms/" page as its ".next".
std::string LivedoorSignInAddress(const appdata::ServiceSettings& services);

// The id of the category option the word picks on the new-article form (Shift-JIS); "" when none.
std::string LivedoorCategoryId(std::string_view page, std::string_view word);

// The first published article linked in the list's table, without "http://" and its query; "" when
// the first such link is relative; nothing when the page has no table or no such link.
ListedEntry LivedoorNewestArticle(std::string_view list);

// What the article form carries besides the fixed fields.
using LivedoorArticle = BlogEntryText;

// The multipart body of the article: 24 fields in the service's order, text in EUC-JP.
std::string LivedoorArticleBody(const LivedoorArticle& article);
