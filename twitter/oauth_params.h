#pragma once

#include <string>
#include <string_view>

// Sorts the "&"-separated pairs of params in ascending order of their whole text, ignoring the case
// of letters, and joins them with "&" again; an empty text gives an empty result. For the pairs this
// system signs (lower-case names, none the prefix of another) this is OAuth's order by name.
std::string sort_param(std::string_view params);
