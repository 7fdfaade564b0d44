#pragma once

#include "updater/update_failure.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class HttpClient;
}

namespace updater {

// Where updates come from: the base address (ends with "/") and the key, read once at start, that
// the release manifest's signature is checked with.
struct UpdateSource {
    std::string baseAddress;
    std::string publicKeyBase64;
};

// What the window shows while the list is worked through.
struct InstallProgress {
    // The list was read; it has this many lines, the build-number line included.
    std::function<void(int lineCount)> listRead;
    // The line with this number (the build-number line being 0) names this file, now being fetched.
    std::function<void(int lineNumber, const std::string& fileName)> fileStarted;
};

// Fetches "uplist.html" and the signed release manifest beside it, then every listed file into the
// update's working folder. Nothing is replaced unless the manifest carries the maker's signature, holds
// both programs and none of the update's own files, its release is the list's build and newer than
// the installed one (whose own manifest must verify), the list names exactly the files of the
// manifest and each came with exactly the bytes it gives; then all files and the manifest are put in
// place together, journaled so that a crash leaves one release or the other.
class UpdateInstaller {
public:
    UpdateInstaller(UpdateSource source, std::filesystem::path programFolder, platform::HttpClient& http);

    // Nothing when the update was installed; else why not.
    std::optional<UpdateFailure> Install(const InstallProgress& progress);

private:
    class Run;

    UpdateSource source_;
    std::filesystem::path programFolder_;
    platform::HttpClient& http_;
};

// Starts the program named by the updater's second argument (relative to the program folder) when the
// installed release shows it is the maker's. False when the path leads outside the folder, the check
// fails or the process did not start.
bool StartCheckedProgram(std::string_view programArgument, const std::filesystem::path& programFolder,
                         std::string_view publicKeyBase64);

// Starts that program again as it is installed, after an update that changed nothing.
bool StartInstalledProgram(std::string_view programArgument, const std::filesystem::path& programFolder);

} // namespace updater
