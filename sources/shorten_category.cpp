/*
 * Loads the shortening category list, falling back to the single no-category entry when the file
 * cannot be read. It writes that entry into a file that was read but held no lines.
 */
#include "sources/shorten_category.h"

namespace shorten {

appdata::StringList KeepCategoryFile(const std::filesystem::path& file) {
    const std::optional<appdata::StringList> lines = appdata::LoadLinesFile(file);
    // A missing or unreadable file is not created or written; only the in-memory list gets the
    // default.
    if (!lines)
        return {kNoCategory};
    if (!lines->empty())
        return *lines;
    const appdata::StringList filled{kNoCategory};
    // The result of the save is not checked; the list is returned either way.
    appdata::SaveLinesFile(file, filled);
    return filled;
}

} // namespace shorten
