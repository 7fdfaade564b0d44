#pragma once

#include "tests/unit/platform/temp_folder.h"

#include <filesystem>
#include <string>

// Writes the bytes, making the file's folders first.
inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    WriteAll(file, bytes);
}
