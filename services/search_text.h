#pragma once

#include "textutil/trim.h"

#include <string>
#include <string_view>

// Small text steps the result-page readers share.

// S with every CR LF, then every CR, then every LF removed.
std::string WithoutLineBreaks(std::string_view s);
