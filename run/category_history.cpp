/*
 * Keeps a most-recent-first list of category words with a fixed cap.
 */
#include "run/category_history.h"

#include <algorithm>

namespace run {

void UpdateCategoryHistory(appdata::StringList& words, const std::string& word) {
    if (!word.empty()) {
        auto found = std::find(words.begin(), words.end(), word);
        if (found != words.end())
            words.erase(found);
        words.insert(words.begin(), word);
    }
    // This runs even for an empty word, so a longer list (say 23 words) is still cut to its first
    // 20.
    if (words.size() > kCategoryHistoryLimit)
        words.resize(kCategoryHistoryLimit);
}

} // namespace run
