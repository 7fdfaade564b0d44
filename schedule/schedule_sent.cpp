/*
 * Finds the first due pending row, moves a row from the pending list to the sent list, and decides
 * whether a sent caption may be opened as a web address. The lists are passed in by the caller, so
 * the functions keep no state of their own.
 */
#include "schedule/schedule_sent.h"

#include <QUrl>

#include <algorithm>

namespace schedule {

std::optional<std::size_t> FirstDueRow(const std::vector<ScheduleRow>& pending, WallSeconds now) {
    // Scans in list order, not time order. A row whose time does not read is never due, so it is
    // skipped.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (IsDue(pending[i].DueTime, now))
            return i;
    }
    return std::nullopt;
}

void MoveRowToSent(ScheduleLists& lists, std::size_t pendingIndex, const std::string& sentCaption) {
    if (pendingIndex >= lists.pending.size())
        return;
    // The row is copied before the erase. An index past the end does nothing at all.
    ScheduleRow row = lists.pending[pendingIndex];
    row.Caption = sentCaption;
    lists.sent.push_back(std::move(row));
    lists.pending.erase(lists.pending.begin() + static_cast<std::ptrdiff_t>(pendingIndex));
}

bool IsSingleWebAddress(std::string_view caption) {
    const bool printable =
        std::all_of(caption.begin(), caption.end(), [](char c) { return c > 0x20 && c < 0x7F; });
    // Any blank, control or non-ASCII byte fails the check before the text is parsed, so QUrl in
    // strict mode only ever sees a single token.
    if (caption.empty() || !printable)
        return false;
    const QUrl url(QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())),
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

} // namespace schedule
