/*
 * Reads a page again and again until a predicate accepts it, following the stop, pause and
 * unreadable-page rules set in PagePoll.
 */
#include "blogs/blog_engine_poll.h"

#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

PollResult PollPage(const BlogEngineContext& ctx, const PagePoll& poll) {
    std::string page;
    for (int read = 0; read < poll.reads; ++read) {
        if (poll.watchStop) {
            // Events are pumped so that a stop clicked during the loop can set flgStop before it
            // is checked.
            TBrowserRoutines::PumpOnce();
            if (ctx.Stopped())
                return {PollEnd::Stopped, {}};
        }
        if (poll.pause == PagePoll::Pause::BeforeEachRead)
            WaitMs(poll.pauseMs);
        if (poll.beforeRead)
            poll.beforeRead();
        std::optional<std::string> fetched = poll.read();
        if (!fetched && poll.unreadableEnds)
            return {PollEnd::Unreadable, {}};
        // With unreadableEnds off, a failed read is judged as an empty page.
        page = std::move(fetched).value_or("");
        if (poll.found(page))
            return {PollEnd::Found, std::move(page)};
        if (poll.pause == PagePoll::Pause::AfterEachMiss)
            WaitMs(poll.pauseMs);
    }
    return {PollEnd::NotFound, std::move(page)};
}

std::optional<std::string> PollForPage(const BlogEngineContext& ctx, const PagePoll& poll) {
    PollResult result = PollPage(ctx, poll);
    // A stop seen only after the last read also drops a find.
    if (result.end != PollEnd::Found || (poll.watchStop && ctx.Stopped()))
        return std::nullopt;
    return std::move(result.page);
}
