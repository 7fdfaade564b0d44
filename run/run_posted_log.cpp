/*
 * Formats, appends and queries the posted log. Each post becomes one TAB-separated line of tag,
 * Twitter account, blog kind, login ID, blog ID, posted key and time. PostedKeys reads the keys
 * back for a tag, matching by account or by blog.
 */
#include "run/run_posted_log.h"

#include "accounts/account_rows.h"
#include "textutil/jstrm.h"
#include "textutil/toolstd.h"
#include "textutil/trim.h"

namespace run {

std::string FormatPostedRow(const PostedRow& row) {
    // Only the four middle fields are trimmed when written; the tag, key and time go in as given.
    std::string line = row.tag;
    for (const std::string* field : {&row.twitterUser, &row.blogKind, &row.loginId, &row.blogId}) {
        line += '\t';
        line += TrimBlankOrControl(*field);
    }
    line += '\t';
    line += row.postedKey;
    line += '\t';
    line += row.time;
    return line;
}

bool AppendPostedRow(appdata::StringList& postedLog, const PostedRow& row,
                     const std::filesystem::path& file) {
    postedLog.push_back(FormatPostedRow(row));
    // The whole list is rewritten each time, so a line that failed to reach the file earlier is
    // written with the next success.
    return appdata::SaveLinesFile(file, postedLog);
}

appdata::StringList PostedKeys(const appdata::StringList& postedLog, std::string_view tag,
                               std::string_view twitterUser, const SiteRow& blog) {
    const std::string user = TrimZ(twitterUser);
    const std::string kind = TrimZ(blog.kind);
    const std::string loginId = TrimZ(blog.loginId);
    const std::string blogId = TrimZ(blog.blogId);
    appdata::StringList keys;
    for (const std::string& line : postedLog) {
        // Fields are counted from 1, so a line whose first field differs from the tag is skipped.
        if (TrimZ(GetTabField(line, 1)) != tag)
            continue;
        const bool sameAccount = TrimZ(GetTabField(line, 2)) == user;
        const bool sameBlog = TrimZ(GetTabField(line, 3)) == kind && TrimZ(GetTabField(line, 4)) == loginId &&
                              TrimZ(GetTabField(line, 5)) == blogId;
        // Example: a line for the same tag posted from another account to this same blog counts
        // through sameBlog.
        if (sameAccount || sameBlog)
            keys.push_back(GetTabField(line, 6));
    }
    return keys;
}

} // namespace run
