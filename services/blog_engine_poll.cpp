/*
 * Polls a page for up to a set number of reads until a test matches. Each read can be preceded by
 * a stop check, a pause or a hook.
 */
#include "services/blog_engine_poll.h"

#include "mainwindow/browser_routines.h"
#include "textutil/toolstd.h"

PollResult PollPage(const BlogEngineContext& ctx, const PagePoll& poll) {
    PollResult result;
    for (int read = 0; read < poll.reads; ++read) {
        if (poll.watchStop) {
            TBrowserRoutines::PumpOnce();
            if (ctx.Stopped())
                return {PollEnd::Stopped, {}};
        }
        if (poll.pause == PagePoll::Pause::BeforeEachRead)
            WaitMs(poll.pauseMs);
        if (poll.beforeRead)
            poll.beforeRead();
        std::optional<std::string> page = poll.read();
        // A failed read either ends the poll or is tested as an empty page.
        if (!page && poll.unreadableEnds)
            return {PollEnd::Unreadable, {}};
        result.page = std::move(page).value_or("");
        if (poll.found(result.page))
            return {PollEnd::Found, std::move(result.page)};
        if (poll.pause == PagePoll::Pause::AfterEachMiss)
            WaitMs(poll.pauseMs);
    }
    // When every read misses, the result keeps its default end and the last page read. With reads
    // at zero or below, the page stays empty. For reads 3 with a match on the second read, the
    // third read never happens.
    return result;
}
