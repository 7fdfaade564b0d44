/*
 * Picks one stored free-space snippet at random and returns its text.
 */
#include "snippets/snippet_draw.h"

#include "platform/random_source.h"

namespace snippets {

std::optional<std::string> DrawFreeSpaceText(const std::vector<FreeSpaceRow>& rows,
                                             platform::RandomSource& random) {
    if (rows.empty())
        return std::nullopt;
    const int drawn = random.Random(static_cast<int>(rows.size()));
    // A generator result outside 0 to size-1 yields nothing rather than an out-of-range index.
    if (drawn < 0 || drawn >= static_cast<int>(rows.size()))
        return std::nullopt;
    return SnippetDataToText(rows[static_cast<std::size_t>(drawn)].data);
}

} // namespace snippets
