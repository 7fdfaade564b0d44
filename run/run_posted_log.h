#pragma once

#include "appdata/text_lines.h"

#include <filesystem>
#include <string>
#include <string_view>

struct SiteRow;

// The posted log ".\etc\posted.log": one line per entry posted in the automatic mode.
namespace run {

// One line of the log; FormatPostedRow joins the fields with TAB.
struct PostedRow {
    std::string tag;         // "[[MOVIE_Y]]" ... "[[MOVIE_N]]"
    std::string twitterUser; // written trimmed of blanks and control characters
    std::string blogKind;    // trimmed
    std::string loginId;     // trimmed
    std::string blogId;      // trimmed
    std::string postedKey;   // the hit's watch-page address, untrimmed
    std::string time;        // "yyyy/mm/dd hh:nn:ss", local
};

std::string FormatPostedRow(const PostedRow& row);

// Appends the row to the list and rewrites the whole file through a temporary file; false when the
// file could not be written (the line stays in the list).
bool AppendPostedRow(appdata::StringList& postedLog, const PostedRow& row, const std::filesystem::path& file);

// The posted keys of the tag that count against a new post: those posted for this Twitter account to
// any blog, and those posted to this blog (kind, login ID, blog ID) from any account. Fields compared
// after TrimZ, exactly; keys kept untrimmed, in log order.
appdata::StringList PostedKeys(const appdata::StringList& postedLog, std::string_view tag,
                               std::string_view twitterUser, const SiteRow& blog);

} // namespace run
