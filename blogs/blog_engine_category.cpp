/*
 * Picks a category option out of a new-entry page by plain substring search.
 */
#include "blogs/blog_engine_category.h"

#include "blogs/blog_engine_text.h"

std::optional<std::string> FindCategoryOption(std::string_view page, const CategoryListMarkers& markers,
                                              std::string_view word) {
    if (word.empty())
        return std::nullopt;
    // Only the text between the list marker and the end tag is searched. Example: <option
    // value="5">Diary</option> yields the text ' value="5">Diary'.
    const std::string block = CutBlock(page, markers.list, markers.endTag);
    std::string_view rest = block;
    for (std::size_t at = rest.find(markers.option); at != std::string_view::npos;
         at = rest.find(markers.option)) {
        rest.remove_prefix(at + markers.option.size());
        const std::string_view option = rest.substr(0, rest.find('<'));
        if (option.find(word) != std::string_view::npos)
            return std::string(option);
    }
    return std::nullopt;
}
