#pragma once

#include "appdata/text_lines.h"

#include <cstddef>
#include <string>

namespace run {

inline constexpr std::size_t kCategoryHistoryLimit = 20;

// The history of category words on closing: a non-empty word moves its first exact (byte for byte)
// match to the front, or is put in front when it is new; then the list is cut to its first 20 words.
void UpdateCategoryHistory(appdata::StringList& words, const std::string& word);

} // namespace run
