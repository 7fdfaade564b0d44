#pragma once

#include "textutil/trim.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Small text steps the result-page readers share.

// S with every CR LF, then every CR, then every LF removed.
std::string WithoutLineBreaks(std::string_view s);

// The items of a result page: each runs from one occurrence of the marker up to the next one (or the end), so
// that a field is looked for inside its own item only.
std::vector<std::string_view> PageItems(std::string_view page, std::string_view marker);

// True when the item holds every one of the markers.
bool HoldsAll(std::string_view item, std::initializer_list<std::string_view> markers);
