#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace appdata {
struct ServiceSettings;
}

// The FC2 blog engine: sign-in by an inline form post on the sign-in host, the editor's hidden
// tokens and categories, the entry posted in UTF-8, and the new entry's address from the list.
bool Edit_FC2(BlogEngineContext& ctx);
std::string Post_FC2(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);

// The editor forms the administration shows.
enum class Fc2Editor { Newer, OlderUtf8, OlderEucJp };

// The login routine's reading of an editor page (Shift-JIS): nothing when it is no editor.
std::optional<Fc2Editor> Fc2EditorOf(std::string_view page);

// The posting routine's reading of a page's set from the <meta> lines of its head (UTF-8 when none).
BlogCharset Fc2PageCharset(std::string_view page);

// The value of the category option the word picks in the editor (Shift-JIS); "0" when none.
std::string Fc2CategoryValue(std::string_view page, std::string_view word);

// The admin host when the current address holds the admin host's leading labels, else the control host.
std::string Fc2AdminOrControl(const appdata::ServiceSettings& services, std::string_view currentUrl);

// The newest entry's address in the list of entries, without "http://"; nothing when the list has
// no "oldlog_list" or no link after it.
ListedEntry Fc2NewestEntry(std::string_view list);

// The fields the entry form carries besides the fixed ones, in Shift-JIS as read or given.
struct Fc2Entry {
    std::string title;
    std::string body;
    std::string category = "0";
    bool comments = false;
    bool trackbacks = false;
    std::tm when{};
    std::string sessid;
    std::string sespsd;
    std::string checkid;
};

// The urlencoded entry body: forty fields in the service's order, text in UTF-8.
std::string Fc2EntryBody(const Fc2Entry& entry);

// The urlencoded sign-in body.
std::string Fc2SignInBody(const std::string& loginId, const std::string& password);
