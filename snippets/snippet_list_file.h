#pragma once

#include "appdata/program_files.h"
#include "snippets/snippet_row.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The free-space list file .\etc\freelist.dat: one quoted CSV line of name and data per snippet,
// Shift-JIS, CR LF, no header.
namespace snippets {

inline const std::filesystem::path& kFreeListFile = appdata::files::kFreeList;

// Name and data, each in double quotes with inner double quotes doubled, joined by a comma.
std::string FreeSpaceLine(const FreeSpaceRow& row);
// Fields 1 and 2 of a line; a missing field reads as empty.
FreeSpaceRow ParseFreeSpaceLine(std::string_view line);

// One row per line; a missing or unreadable file is an empty list.
std::vector<FreeSpaceRow> LoadFreeList(const std::filesystem::path& file);
// Replaces the file through a temporary file; false (old file kept) when that failed.
bool SaveFreeList(const std::filesystem::path& file, const std::vector<FreeSpaceRow>& rows);

} // namespace snippets
