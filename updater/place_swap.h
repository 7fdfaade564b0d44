#pragma once

// Putting a new file in the place of an old one so that the place never stands empty, the old one
// kept in the update's working folder.

#include <functional>
#include <string>

namespace updater {

// Puts the file staged (in the working folder work) at name of folder, and keeps the old file there
// as kept (in the working folder), so that the place holds the old or the new file at every instant:
// the two names are exchanged, or, where the file system cannot exchange names, the old file is kept
// by a second link, or where it has no hard links either (FAT) by a copy, before the new one is renamed
// over it. stepDone is called after each change on disk. False when a step could not be done; what was
// done stays, for the journal's undo.
bool SwapIntoPlace(int folder, const std::string& name, int work, const std::string& staged,
                   const std::string& kept, const std::function<void()>& stepDone);

} // namespace updater
