#pragma once

#include "appdata/text_lines.h"

#include <filesystem>

namespace schedule {

// Forgets every posted entry: the list is emptied and the file saved empty (a link stays a link and its
// target is emptied). False when the file could not be saved, or could not be read at start and is
// therefore kept (the list is emptied all the same).
bool ClearPostedLog(appdata::StringList& postedLog, const std::filesystem::path& file);

} // namespace schedule
