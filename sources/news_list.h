#pragma once

#include <string>
#include <string_view>

namespace sources {

// The combo item of one line of .\etc\newslist.dat: genre name, " : ", second name.
std::string NewsComboItem(std::string_view line);

} // namespace sources
