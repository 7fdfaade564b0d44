#pragma once

#include "schedule/schedule_row.h"
#include "schedule/schedule_time.h"

#include <string>
#include <vector>

namespace platform {
class RandomSource;
}

namespace schedule {

// What one press of the bulk-add dialog's OK works on. Lines are Shift-JIS, as typed.
struct BulkAddInput {
    std::vector<std::string> tweetLines;
    std::vector<std::string> keywordLines;
    VideoSites sites;
    int interval = kDefaultInterval;
    bool skipNight = true;
    WallSeconds start = 0;
};

// The rows of a bulk add: the generator is reseeded; every non-blank line (TrimZ) becomes a tweet or a
// video row with a site drawn among the ticked ones (keywords are skipped when none is ticked); the two
// kinds are mixed by drawing letters of a kind list that never shrinks, so each kind keeps its order;
// each row is due one fresh step after the one before, the first one step after the start, and with
// the night skip fresh steps are added until the time leaves the night.
std::vector<ScheduleRow> BuildBulkRows(const BulkAddInput& input, platform::RandomSource& random);

} // namespace schedule
