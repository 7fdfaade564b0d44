#pragma once

#include <filesystem>

namespace updater {

enum class InterruptedUpdate {
    None,         // no update was cut short
    Finished,     // every new file was in place: the rest of the commit was done
    Undone,       // the old files were put back
    NotRecovered, // nothing could be trusted or a file could not be put back: the files stay as found
};

// Ends a commit that a crash cut short, as the journal in the update's working folder shows it. Runs
// at the start of either program, while it holds the main program's lock and before anything else.
// A journal is obeyed only when it and its folder are this user's and closed to changes by others,
// and when every file it names is still the one it recorded; a journal of an earlier updater, beside
// the files, is never obeyed. Either is told as NotRecovered.
InterruptedUpdate FinishInterruptedUpdate(const std::filesystem::path& programFolder);

// True when the folder holds a journal of the update (or of an earlier updater), or cannot be looked
// into: an update cut short may wait there to be ended.
bool InterruptedUpdateMayWait(const std::filesystem::path& programFolder);

} // namespace updater
