/*
 * Turns bulk-add input into dated schedule rows in three steps. It queues each kind while listing
 * one letter per queued row, then interleaves the queues by drawing random letters from that list,
 * then gives each row a due time. Every draw uses the same generator, which is reseeded once at
 * the start.
 */
#include "schedule/schedule_bulk.h"

#include "platform/random_source.h"
#include "textutil/jstrm.h"

#include <deque>

namespace schedule {
namespace {

// The kind letters only pick a queue and are never stored in a row.
constexpr char kTweetKind = 'T';
constexpr char kMovieKind = 'M';

struct Queues {
    std::deque<ScheduleRow> tweets;
    std::deque<ScheduleRow> movies;
    // Holds one letter per queued row and is never shortened, so the mix of letters sets each
    // kind's chance at every draw.
    std::string kinds;
};

// Cleans the text for a schedule field and then trims it; an empty result drops the line.
std::string StoredLine(const std::string& line) {
    return TrimZ(CleanScheduleField(line));
}

Queues BuildQueues(const BulkAddInput& input, platform::RandomSource& random) {
    Queues queues;
    for (const std::string& line : input.tweetLines) {
        std::string text = StoredLine(line);
        if (text.empty())
            continue;
        // A plain tweet row has its text as the caption and an empty keyword and due time.
        queues.tweets.push_back({std::move(text), "", ""});
        queues.kinds += kTweetKind;
    }
    const std::vector<std::string_view> tags = TickedVideoTags(input.sites);
    // With no ticked site, no keyword row is made.
    if (tags.empty())
        return queues;
    for (const std::string& line : input.keywordLines) {
        std::string keyword = StoredLine(line);
        if (keyword.empty())
            continue;
        // Each keyword gets its own draw among the ticked sites' tags, and the tag becomes the
        // row's caption.
        const auto tag = tags[static_cast<std::size_t>(random.Random(static_cast<int>(tags.size())))];
        queues.movies.push_back({std::string(tag), std::move(keyword), ""});
        queues.kinds += kMovieKind;
    }
    return queues;
}

std::vector<ScheduleRow> Interleave(Queues& queues, platform::RandomSource& random) {
    std::vector<ScheduleRow> result;
    // A letter whose queue is already empty is simply drawn again; with kinds "TTTM", once the one
    // movie is taken, every M draw is retried.
    while (!queues.tweets.empty() || !queues.movies.empty()) {
        const char kind =
            queues.kinds[static_cast<std::size_t>(random.Random(static_cast<int>(queues.kinds.size())))];
        std::deque<ScheduleRow>& queue = kind == kTweetKind ? queues.tweets : queues.movies;
        if (queue.empty())
            continue;
        result.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    return result;
}

} // namespace

std::vector<ScheduleRow> BuildBulkRows(const BulkAddInput& input, platform::RandomSource& random) {
    random.Randomize();
    Queues queues = BuildQueues(input, random);
    std::vector<ScheduleRow> rows = Interleave(queues, random);
    WallSeconds current = input.start;
    for (ScheduleRow& row : rows) {
        // Each row adds at least one step; with skipNight, steps keep being added while the time
        // falls in the night.
        do {
            current += DrawStep(input.interval, random);
        } while (input.skipNight && IsNight(current));
        row.DueTime = FormatDueTime(current);
    }
    return rows;
}

} // namespace schedule
