#pragma once

#include "appdata/text_lines.h"

#include <filesystem>

namespace schedule {

// Forgets every posted entry: the list is emptied and the file, when it exists, deleted. False when
// the file could not be deleted, or could not be read at start and is therefore kept (the list is
// emptied all the same).
bool ClearPostedLog(appdata::StringList& postedLog, const std::filesystem::path& file);

} // namespace schedule
