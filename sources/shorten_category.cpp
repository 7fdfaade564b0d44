#include "sources/shorten_category.h"

namespace shorten {

mainwindow::StringList KeepCategoryFile(const std::filesystem::path& file) {
    const std::optional<mainwindow::StringList> lines = mainwindow::LoadLinesFile(file);
    if (!lines)
        return {kNoCategory};
    if (!lines->empty())
        return *lines;
    const mainwindow::StringList filled{kNoCategory};
    mainwindow::SaveLinesFile(file, filled);
    return filled;
}

} // namespace shorten
