#pragma once

class TfrmMain;

// The source steps of a run and their dispatch.
namespace run {

// One entry about the hit selected on the active video page: built, posted by the blog row's engine
// (or handed to the HTML dialog in the HTML mode), recorded in the posted log in the automatic mode,
// then tweeted. True when an entry was posted (its address in strLastPostURL). An empty hit list
// posts nothing and gives false, so the automatic mode files such a row under its own tag.
bool movi_proc(TfrmMain& main);

// The free-space draws, then the source step of the active source page; its result.
bool main_proc(TfrmMain& main);

} // namespace run
