#include "updater/update_journal.h"

#include "platform/atomic_file.h"
#include "platform/data_file.h"
#include "updater/update_list.h"

#include <sstream>

namespace fs = std::filesystem;

namespace updater {
namespace {

constexpr char kHeader[] = "update";
constexpr char kBegun[] = "begun";
constexpr char kCommitted[] = "committed";
constexpr char kOld[] = "old ";
constexpr char kNew[] = "new ";

bool ReadEntry(const std::string& line, UpdateJournal::Entry& entry) {
    const bool old = line.starts_with(kOld);
    if (!old && !line.starts_with(kNew))
        return false;
    const std::string path = line.substr(sizeof kOld - 1);
    std::optional<fs::path> relative = SafeRelativePath(path);
    if (!relative || relative->generic_string() != path)
        return false;
    entry = {*relative, old};
    return true;
}

} // namespace

JournalState ReadUpdateJournal(const fs::path& programFolder, UpdateJournal& journal) {
    const fs::path file = programFolder / kUpdateJournalName;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (status.type() == fs::file_type::not_found)
        return JournalState::Absent;
    std::optional<std::string> text = platform::ReadWholeFile(file);
    if (!text || !text->ends_with('\n'))
        return JournalState::Damaged;
    std::istringstream lines(*text);
    std::string header;
    std::string state;
    std::getline(lines, header);
    std::getline(lines, state);
    if (header != kHeader || (state != kBegun && state != kCommitted))
        return JournalState::Damaged;
    journal = {state == kCommitted, {}};
    for (std::string line; std::getline(lines, line);) {
        if (!ReadEntry(line, journal.entries.emplace_back()))
            return JournalState::Damaged;
    }
    return JournalState::Read;
}

bool WriteUpdateJournal(const fs::path& programFolder, const UpdateJournal& journal) {
    std::string text = std::string(kHeader) + "\n" + (journal.committed ? kCommitted : kBegun) + "\n";
    for (const UpdateJournal::Entry& entry : journal.entries)
        text += (entry.existed ? kOld : kNew) + entry.path.generic_string() + "\n";
    return platform::WriteFileAtomically(programFolder / kUpdateJournalName, text);
}

bool RemoveUpdateJournal(const fs::path& programFolder) {
    std::error_code error;
    fs::remove(programFolder / kUpdateJournalName, error);
    return !error && platform::SyncFolder(programFolder);
}

} // namespace updater
