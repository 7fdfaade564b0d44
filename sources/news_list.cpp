/*
 * Makes a news combo item from a line's first and second CSV fields, joined by " : ".
 */
#include "sources/news_list.h"

#include "textutil/toolstd.h"

namespace sources {

std::string NewsComboItem(std::string_view line) {
    return GetCsvField(line, 1) + " : " + GetCsvField(line, 2);
}

} // namespace sources
