#pragma once

#include <chrono>
#include <filesystem>

// Waits, pumping events, until the file exists and is not empty; false when the time-out (real time)
// ran out first. The file's folder must exist.
bool WaitForFile(const std::filesystem::path& file, std::chrono::milliseconds timeout);
