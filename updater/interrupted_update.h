#pragma once

#include <filesystem>

namespace updater {

enum class InterruptedUpdate {
    None,         // no update was cut short
    Finished,     // every new file was in place: the rest of the commit was done
    Undone,       // the old files were put back
    NotRecovered, // the journal could not be read, or a file could not be put back; the journal stays
};

// Ends a commit that a crash cut short, as the update journal in the program folder shows it. Runs at
// the start of either program, while it holds the main program's lock and before anything else.
InterruptedUpdate FinishInterruptedUpdate(const std::filesystem::path& programFolder);

} // namespace updater
