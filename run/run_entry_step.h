#pragma once

struct RunView;

// The source steps of a run and their dispatch.
namespace run {

// How a source step ended.
struct StepResult {
    // An entry was posted; its address is in strLastPostURL.
    bool posted = false;
    // The entry's tweet was sent and did not go out; the step has shown it.
    bool tweetFailed = false;
};

// One entry about the hit selected on the given video page: built, posted by the blog row's engine
// (or handed to the HTML dialog in the HTML mode), recorded in the posted log in the automatic mode,
// then tweeted. An empty hit list posts nothing, so the automatic mode files such a row under its own
// tag. A posted log that cannot be written is told (logged in the automatic mode) and the tweet still
// goes out.
StepResult movi_proc(const RunView& main, int sourcePage);

// The free-space draws, then the source step of the given source page (the page the run or the
// automatic mode's row began with, read once, whatever the window shows by then); its result.
StepResult main_proc(const RunView& main, int sourcePage);

} // namespace run
