// Times the reading of a long update list against the signed manifest of its release, 1.4 million
// lines each: 4 MB of lines that the release does not hold (the reading stops at the first), 4 MB of
// blank lines before the release's files, and the release's files named over and over (every line is
// read). Target: under 1 s for each, so that Brevolt's window never stands still for long.
#include "updater/listed_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kLines = 1400000;
constexpr int kRounds = 5;
constexpr double kTargetMs = 1000.0;

updater::ReleaseManifest Manifest() {
    updater::ReleaseManifest manifest;
    manifest.release = 275;
    for (const char* path : {"Quorvel", "Brevolt", "etc/newslist.dat"})
        manifest.files.push_back({path, 1, std::string(64, 'a')});
    return manifest;
}

std::string List(const std::string& line) {
    std::string list = "275\r\n";
    list.reserve(static_cast<std::size_t>(kLines) * (line.size() + 2));
    for (int i = 0; i < kLines; ++i)
        list += line + "\r\n";
    return list;
}

double MedianMs(const std::string& list, const updater::ReleaseManifest& manifest, const fs::path& folder) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const updater::ListReading reading = updater::ReadListAgainstManifest(list, manifest, folder);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (round == 0)
            std::printf("  (%s)\n", reading.failure ? "stopped at a line" : "read whole");
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("update-list-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "etc");
    const updater::ReleaseManifest manifest = Manifest();
    struct Case {
        const char* what;
        std::string list;
    } cases[] = {
        {"strange lines", List("x")},
        {"blank lines", List(" ") + ".\\etc\\newslist.dat\r\n.\\Quorvel\r\n.\\Brevolt\r\n"},
        {"released files repeated", List(".\\etc\\newslist.dat") + ".\\Quorvel\r\n.\\Brevolt\r\n"},
    };
    bool met = true;
    for (const Case& c : cases) {
        std::printf("%s, %.1f MB:\n", c.what, static_cast<double>(c.list.size()) / 1e6);
        const double ms = MedianMs(c.list, manifest, folder);
        std::printf("  median %.1f ms (target under %.0f ms)\n", ms, kTargetMs);
        met = met && ms < kTargetMs;
    }
    fs::remove_all(folder);
    std::printf("%s\n", met ? "met" : "missed");
    return 0;
}
