/*
 * Reads and writes an account's pending and sent schedule files, and converts rows to and from
 * TAB-separated lines. Loading gives empty lists for an unreadable file or an account with an
 * empty name. Saving writes the sent file first and, when that fails, keeps the moved rows in the
 * pending file instead.
 */
#include "schedule/schedule_files.h"

#include "accounts/account_tweet_folder.h"
#include "appdata/program_files.h"
#include "appdata/text_lines.h"
#include "platform/data_file.h"
#include "platform/private_folder.h"
#include "schedule/schedule_order.h"
#include "textutil/toolstd.h"

namespace schedule {
namespace {

const std::filesystem::path& kPendingName = appdata::files::kPendingScheduleName;
const std::filesystem::path& kSentName = appdata::files::kSentScheduleName;

// An account whose trimmed user name is empty has no folder, so loading and saving do nothing for
// it.
bool HasFiles(std::string_view account) {
    return !TrimmedUserName(account).empty();
}

// The list holds the file's rows and nothing else: a file kept unwritten at an earlier load that reads
// now (saved back in Shift-JIS meanwhile, or removed) is what the list shows and may be written again.
std::vector<ScheduleRow> LoadRows(const std::filesystem::path& file) {
    // An unreadable file gives an empty list and keeps its kept-unread mark; any other read clears
    // that mark before parsing.
    const platform::DataFileContent content = platform::ReadDataFile(file);
    if (content.state == platform::ReadState::Unreadable)
        return {};
    platform::ForgetKeptUnread(file);
    return ParseScheduleRows(content.bytes);
}

} // namespace

std::vector<ScheduleRow> ParseScheduleRows(std::string_view bytes) {
    std::vector<ScheduleRow> rows;
    for (const std::string& line : appdata::SplitRowLines(bytes))
        rows.push_back({GetTabField(line, 1), GetTabField(line, 2), GetTabField(line, 3)});
    return rows;
}

std::vector<std::string> FormatScheduleRows(const std::vector<ScheduleRow>& rows) {
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const ScheduleRow& row : rows)
        lines.push_back(row.Caption + '\t' + row.Keyword + '\t' + row.DueTime);
    return lines;
}

std::filesystem::path ScheduleFolder(const std::filesystem::path& tweetRoot, std::string_view account) {
    return tweetRoot / TweetFolderName(account);
}

std::filesystem::path PendingFile(const std::filesystem::path& tweetRoot, std::string_view account) {
    return ScheduleFolder(tweetRoot, account) / kPendingName;
}

std::filesystem::path SentFile(const std::filesystem::path& tweetRoot, std::string_view account) {
    return ScheduleFolder(tweetRoot, account) / kSentName;
}

ScheduleLists LoadScheduleFiles(const std::filesystem::path& tweetRoot, std::string_view account) {
    ScheduleLists lists;
    if (!HasFiles(account))
        return lists;
    lists.pending = LoadRows(PendingFile(tweetRoot, account));
    // Only the pending rows are sorted; the sent list keeps file order.
    SortPendingRows(lists.pending);
    lists.sent = LoadRows(SentFile(tweetRoot, account));
    return lists;
}

SaveResult SaveScheduleFiles(const std::filesystem::path& tweetRoot, std::string_view account,
                             const ScheduleLists& lists, const std::vector<ScheduleRow>& movedToSent) {
    if (!HasFiles(account))
        return {};
    // The folder is created before either write.
    platform::CreatePrivateFolders(ScheduleFolder(tweetRoot, account));
    SaveResult result;
    const std::filesystem::path sentFile = SentFile(tweetRoot, account);
    // This is a copy, so rows can be added to it without changing the caller's lists.
    std::vector<ScheduleRow> pending = lists.pending;
    if (!appdata::SaveLinesFile(sentFile, FormatScheduleRows(lists.sent))) {
        result.failedFiles.push_back(sentFile);
        // For example, with pending {r1} and moved {r2}, if the sent file fails, the pending file
        // gets r1 then r2.
        pending.insert(pending.end(), movedToSent.begin(), movedToSent.end());
    }
    const std::filesystem::path pendingFile = PendingFile(tweetRoot, account);
    // Named in the order of the lists: pending, then sent.
    if (!appdata::SaveLinesFile(pendingFile, FormatScheduleRows(pending)))
        result.failedFiles.insert(result.failedFiles.begin(), pendingFile);
    result.ok = result.failedFiles.empty();
    return result;
}

} // namespace schedule
