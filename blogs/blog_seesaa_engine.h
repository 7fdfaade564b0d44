#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_new_entry.h"

#include <optional>
#include <string>
#include <string_view>

// The Seesaa engine: it sends nothing itself; it fills the sign-in form and the new-article form in
// the browser, waits for the save notice, finds the article in the list by the start of its title and
// reads its public address from the article's edit page.
bool Edit_Seesaa(BlogEngineContext& ctx);
std::string Post_Seesaa(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The category id the word picks on the new-article form (Shift-JIS): the first option's value by default.
std::string SeesaaCategoryId(std::string_view page, std::string_view word);

// The id of the first article of the list when its listed title (entities decoded) begins like the
// posted one (first ten characters, trimmed); nothing otherwise.
ListedEntry SeesaaListedArticle(std::string_view list, std::string_view title);

// The id of the first article of the list, whatever its title; nothing when the list has none.
ListedEntry SeesaaFirstArticle(std::string_view list);

// The public address on the article's edit page, without its query; "" when the page has none.
std::string SeesaaViewAddress(std::string_view page);
