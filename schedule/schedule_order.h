#pragma once

#include "schedule/schedule_row.h"

#include <string_view>
#include <vector>

namespace schedule {

// The order the schedule sorts in: ascending, case ignored (Unicode case folding of the Shift-JIS text).
bool ScheduleTextLess(std::string_view a, std::string_view b);

// Pending rows in ascending order of due time (as text), equal times by caption, then keyword.
void SortPendingRows(std::vector<ScheduleRow>& rows);

} // namespace schedule
