/*
 * Text helpers for the result-page readers: stripping line breaks, cutting a page into items at a
 * marker, and testing an item for several markers at once.
 */
#include "search/search_text.h"

#include "textutil/toolstd.h"

std::string WithoutLineBreaks(std::string_view s) {
    return ReplaceAll(ReplaceAll(ReplaceAll(s, "\r\n", ""), "\r", ""), "\n", "");
}

// Text before the first marker is dropped. For page "xAyAz" and marker "A" the items are "Ay" and
// "Az". The search for the next marker starts one past the current one, so the same occurrence is
// not found again.
std::vector<std::string_view> PageItems(std::string_view page, std::string_view marker) {
    std::vector<std::string_view> items;
    for (std::size_t at = page.find(marker); at != std::string_view::npos;) {
        const std::size_t next = page.find(marker, at + 1);
        items.push_back(page.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        at = next;
    }
    return items;
}

// An empty marker list gives true.
bool HoldsAll(std::string_view item, std::initializer_list<std::string_view> markers) {
    for (const std::string_view marker : markers) {
        if (item.find(marker) == std::string_view::npos)
            return false;
    }
    return true;
}
