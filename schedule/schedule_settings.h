#pragma once

#include "schedule/schedule_row.h"
#include "schedule/schedule_time.h"

namespace platform {
class IniFile;
}

namespace schedule {

// The scheduler's keys of section "CONFIG" in ".\etc\config.ini".
struct SchedulerSettings {
    int interval = kDefaultInterval; // INTERVAL, index of the interval choice
    bool skipNight = false;          // SKIPNIGHT
    VideoSites sites;                // CHKSEL_Y, CHKSEL_D, CHKSEL_F, CHKSEL_N

    bool operator==(const SchedulerSettings&) const = default;
};

// A stored INTERVAL outside the table reads as the default.
SchedulerSettings ReadSchedulerSettings(const platform::IniFile& ini);
// False when the file could not be written.
bool WriteSchedulerSettings(platform::IniFile& ini, const SchedulerSettings& settings);

} // namespace schedule
