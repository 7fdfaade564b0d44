#pragma once

#include "snippets/snippet_row.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class RandomSource;
}

namespace snippets {

// The random free space of a run: one row drawn uniformly from the list with the given generator
// (one draw per call), its data turned back into text with CR LF line breaks. Nothing, and no draw,
// when the list is empty.
std::optional<std::string> DrawFreeSpaceText(const std::vector<FreeSpaceRow>& rows,
                                             platform::RandomSource& random);

} // namespace snippets
