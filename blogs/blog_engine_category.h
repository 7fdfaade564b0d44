#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a service's new-entry page keeps its category list.
struct CategoryListMarkers {
    std::string_view list;   // the marker the list starts at
    std::string_view endTag; // "</select>" or "</SELECT>"
    std::string_view option; // "<option" or "<OPTION"
};

// The text of the first option (its attributes and label, up to the next "<") that contains the
// category word, case-sensitively; nothing when none does or the word is empty.
std::optional<std::string> FindCategoryOption(std::string_view page, const CategoryListMarkers& markers,
                                              std::string_view word);
