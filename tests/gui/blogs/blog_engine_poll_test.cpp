/*
 * Checks PollForPage directly with a scripted read that hands out pages in order and counts each
 * call, with no server involved. Each case sets flgStop before the poll, or has the read set it on
 * the page that matches, and then checks both the returned page and the number of reads made.
 */
#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_text.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using BlogEnginePollTest = BlogEngineFixture;

// When the run's stop request comes: never, before the poll, or with the read that finds.
enum class StopAt { Never, BeforePoll, OnFind };

// watchStop and unreadableEnds go straight into the poll's options. found is the expected result,
// and reads is the expected number of read calls.
struct PollCase {
    const char* name;
    std::vector<std::optional<std::string>> pages; // in reading order; nothing: cannot be read
    bool watchStop;
    bool unreadableEnds;
    StopAt stop;
    std::optional<std::string> found;
    std::size_t reads;
};

// Traced: "wait" then "done 1" match on the second read, so "done 2" is never read. Three "wait"
// pages use up the 3 reads and give nothing.
TEST_F(BlogEnginePollTest, GivesTheFoundPageOrNothing) {
    const PollCase cases[] = {
        {"found on the second read", {"wait", "done 1", "done 2"}, true, true, StopAt::Never, "done 1", 2},
        {"never found", {"wait", "wait", "wait"}, true, true, StopAt::Never, std::nullopt, 3},
        {"unreadable page ends the poll", {std::nullopt, "done"}, true, true, StopAt::Never, std::nullopt, 1},
        {"unreadable page reads as empty", {std::nullopt, "done"}, true, false, StopAt::Never, "done", 2},
        {"stopped before the first read", {"done"}, true, true, StopAt::BeforePoll, std::nullopt, 0},
        {"a late stop drops the find", {"wait", "done"}, true, true, StopAt::OnFind, std::nullopt, 2},
        {"a poll blind to the stop keeps its find", {"wait", "done"}, false, true, StopAt::OnFind, "done", 2},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set per case, so a stop left over from an OnFind case does not leak into the next one.
        routines->flgStop = c.stop == StopAt::BeforePoll;
        const BlogEngineContext ctx = Context(SiteRow{});
        std::size_t reads = 0;
        const std::optional<std::string> page =
            PollForPage(ctx, {.reads = 3,
                              .pauseMs = 1,
                              .watchStop = c.watchStop,
                              .unreadableEnds = c.unreadableEnds,
                              .read =
                                  [&] {
                                      const std::optional<std::string> read = c.pages.at(reads++);
                                      if (c.stop == StopAt::OnFind && read && Contains(*read, "done"))
                                          routines->flgStop = true;
                                      return read;
                                  },
                              .found = [](std::string_view shown) { return Contains(shown, "done"); }});
        EXPECT_EQ(page, c.found);
        EXPECT_EQ(reads, c.reads);
    }
    // Leaves the fixture unstopped after the last case, which may have set the flag.
    routines->flgStop = false;
}

} // namespace
