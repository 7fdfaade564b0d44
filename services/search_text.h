#pragma once

#include <string>
#include <string_view>

// Small text steps the result-page readers share.

// S with every CR LF, then every CR, then every LF removed.
std::string WithoutLineBreaks(std::string_view s);

// S without the blanks and control characters (codes 0 to 32) at both ends.
std::string TrimControls(std::string_view s);
