#include "updater/interrupted_update.h"

#include "updater/staged_replacement.h"
#include "updater/update_journal.h"

namespace updater {

InterruptedUpdate FinishInterruptedUpdate(const std::filesystem::path& programFolder) {
    UpdateJournal journal;
    switch (ReadUpdateJournal(programFolder, journal)) {
    case JournalState::Absent:
        return InterruptedUpdate::None;
    case JournalState::Damaged:
        return InterruptedUpdate::NotRecovered;
    case JournalState::Read:
        break;
    }
    if (journal.committed)
        return FinishReplacement(programFolder, journal) ? InterruptedUpdate::Finished : InterruptedUpdate::NotRecovered;
    return UndoReplacement(programFolder, journal) ? InterruptedUpdate::Undone : InterruptedUpdate::NotRecovered;
}

} // namespace updater
