#pragma once

#include "blogs/blog_engine_context.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

// The 269g engine: sign-in by an inline form post to the member host, the article posted as a UTF-8
// multipart form by an inline post, its id read back from the article list.
bool Edit_269g(BlogEngineContext& ctx);
std::string Post_269g(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

inline constexpr char k269gBoundary[] = "---------------------------7d7cb1e6031c";

// A service address as a return path: ":" "/" "?" "=" percent-encoded.
std::string G269ReturnPath(std::string_view address);

// The urlencoded sign-in body; the return address as read from the sign-in page (Shift-JIS).
std::string G269SignInBody(const std::string& loginId, const std::string& password,
                           const std::string& returnTo);

// The category id of the new-article form (Shift-JIS) for the word as typed: the first option that
// holds it, else the form's default value (without its quotes).
std::string G269CategoryId(std::string_view page, std::string_view word);

// The id of the newest article: the first line of the list holding both "class="list-body"" and
// "input?id="; nothing when there is none or its id is empty.
std::optional<std::string> G269NewestArticleId(std::string_view list);

// The public address of an article: the trimmed blog address, with its closing "/" added when it
// lacks one, then "article/<id>.html".
std::string G269ArticleAddress(std::string_view blogUrl, const std::string& id);

// What the article form carries besides the fixed fields (Shift-JIS).
struct G269Article {
    std::string blogId;
    std::string categoryId;
    std::string title;
    std::string body;
    bool comments = false;
    bool trackbacks = false;
    std::tm today{};
};

// The multipart body of the article: 23 fields in the service's order, text in UTF-8.
std::string G269ArticleBody(const G269Article& article);
