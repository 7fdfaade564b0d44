/*
 * Orders schedule rows by comparing Shift-JIS text as decoded Unicode strings, ignoring case.
 */
#include "schedule/schedule_order.h"

#include "platform/codepage932.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace schedule {
namespace {

int CompareScheduleText(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The line the rows are sorted by: due time, caption, keyword and due time again, TAB-separated.
QString SortKey(const ScheduleRow& row) {
    return platform::SjisToQString(row.DueTime + '\t' + row.Caption + '\t' + row.Keyword + '\t' +
                                   row.DueTime);
}

} // namespace

bool ScheduleTextLess(std::string_view a, std::string_view b) {
    return CompareScheduleText(platform::SjisToQString(a), platform::SjisToQString(b)) < 0;
}

// Each key is built once before sorting, and the stable sort keeps equal rows in their original
// order. Due times in the fixed "yyyy/mm/dd hh:nn:ss" form sort as time order.
void SortPendingRows(std::vector<ScheduleRow>& rows) {
    std::vector<std::pair<QString, ScheduleRow>> keyed;
    keyed.reserve(rows.size());
    for (ScheduleRow& row : rows)
        keyed.emplace_back(SortKey(row), std::move(row));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return CompareScheduleText(a.first, b.first) < 0; });
    // The rows were moved out into the keyed pairs, so each element is assigned back in sorted
    // order.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = std::move(keyed[i].second);
}

} // namespace schedule
