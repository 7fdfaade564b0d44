#include "sources/news_list.h"

#include "textutil/toolstd.h"

namespace mainwindow {

std::string NewsComboItem(std::string_view line) {
    return GetCsvField(line, 1) + " : " + GetCsvField(line, 2);
}

} // namespace mainwindow
