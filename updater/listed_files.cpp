#include "updater/listed_files.h"

#include "updater/folder_containment.h"
#include "updater/update_list.h"

#include <set>

namespace fs = std::filesystem;

namespace updater {
namespace {

// The files of one list so far, and the places they resolve to.
class ListReader {
  public:
    ListReader(const ReleaseManifest& manifest, const fs::path& programFolder)
        : manifest_(manifest), programFolder_(programFolder) {}

    // False when the line fails the update.
    bool read(int lineNumber, std::string_view text) {
        const std::string line = TrimUpdateLine(text);
        const std::optional<fs::path> relative = line.empty() ? std::nullopt : SafeRelativePath(line);
        if (!relative)
            return true;
        // Looked up before the file system is asked anything, so that a long list of strange lines
        // ends at its first.
        if (!manifest_.find(*relative)) {
            if (!ResolvesInsideFolder(programFolder_, *relative))
                return true;
            return fail(UpdateFailureKind::ListAndReleaseDisagree, ListedFileName(line));
        }
        if (!seen_.insert(*relative).second)
            return true;
        const std::optional<fs::path> place = ResolvedRelativePath(programFolder_, *relative);
        if (!place || !ResolvesInsideFolder(programFolder_, *relative))
            return fail(UpdateFailureKind::LinkInTheWay, relative->generic_string());
        if (!places_.insert(*place).second)
            return fail(UpdateFailureKind::PathsJoinedByLink, relative->generic_string());
        reading_.files.push_back({lineNumber, ListedFileName(line), *relative});
        return true;
    }

    // Once the lines were read: the manifest may have no file the list left out.
    ListReading finish(int lineCount) {
        for (const ManifestEntry& entry : manifest_.files) {
            if (reading_.failure)
                break;
            if (!seen_.contains(fs::path(entry.path)))
                fail(UpdateFailureKind::ListAndReleaseDisagree, ListedFileName(entry.path));
        }
        reading_.lineCount = lineCount;
        return std::move(reading_);
    }

  private:
    bool fail(UpdateFailureKind kind, std::string fileName) {
        reading_.failure = FailureOf(kind, std::move(fileName));
        return false;
    }

    const ReleaseManifest& manifest_;
    const fs::path& programFolder_;
    std::set<fs::path> seen_;
    std::set<fs::path> places_;
    ListReading reading_;
};

} // namespace

ListReading ReadListAgainstManifest(std::string_view list, const ReleaseManifest& manifest,
                                    const fs::path& programFolder) {
    ListReader reader(manifest, programFolder);
    int lineNumber = 0;
    ForEachUpdateListLine(list, [&](std::string_view line) {
        const int number = lineNumber++;
        return number == 0 || reader.read(number, line);
    });
    return reader.finish(lineNumber);
}

} // namespace updater
