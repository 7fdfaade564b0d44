#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class HttpClient;
}

namespace updater {

// Where updates come from: the base address (ends with "/") and the key their signatures are checked with.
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

// Fetches "uplist.html" and installs every listed file inside the program folder whose download
// completed and whose signature is the maker's; any other file stays as installed.
class UpdateInstaller {
public:
    UpdateInstaller(UpdateSource source, std::filesystem::path programFolder, platform::HttpClient& http);

    void Install(const InstallProgress& progress);

private:
    void InstallFile(const std::string& fileName, const std::filesystem::path& relativePath);

    UpdateSource source_;
    std::filesystem::path programFolder_;
    platform::HttpClient& http_;
};

// Starts the program named by the updater's second argument (relative to the program folder) when its
// installed signature is the maker's. False when the path leads outside the folder, the check fails
// or the process did not start.
bool StartCheckedProgram(std::string_view programArgument, const std::filesystem::path& programFolder,
                         std::string_view publicKeyBase64);

} // namespace updater
