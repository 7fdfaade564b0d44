#pragma once

#include "schedule/schedule_files.h"
#include "schedule/schedule_time.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the automatic mode does with the lists: find the row that is due and file it as sent.
namespace schedule {

// The first pending row, in list order, whose time has come (checkPostTime); nothing when none is due.
std::optional<std::size_t> FirstDueRow(const std::vector<ScheduleRow>& pending, WallSeconds now);

// Moves the pending row to the end of the sent list under the given caption (the posted entry's
// address, or the row's own caption); keyword and due time stay the scheduled ones.
void MoveRowToSent(ScheduleLists& lists, std::size_t pendingIndex, const std::string& sentCaption);

// True when the whole caption is one http or https address with a host: printable ASCII without
// blanks, so a sent plain tweet that merely holds an address is never opened.
bool IsSingleWebAddress(std::string_view caption);

} // namespace schedule
