#pragma once

#include "appdata/program_files.h"
#include "appdata/text_lines.h"

#include <filesystem>

namespace shorten {

// The shortening categories, ".\data\category.lst" relative to the program folder.
inline const std::filesystem::path& kCategoryFile = appdata::files::kShortenCategories;

// The entry a category list starts with and an empty category file gets.
inline constexpr char kNoCategory[] = "\x96\xa2\x91\x49\x91\xf0"; // "未選択" in Shift-JIS

// The categories at program start: the file's lines when it exists and can be read, else the one
// entry "未選択". A file that exists but holds no line gets "未選択" written into it; a missing or
// unreadable file is left as it is.
appdata::StringList KeepCategoryFile(const std::filesystem::path& file);

} // namespace shorten
