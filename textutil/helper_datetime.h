#pragma once

#include "textutil/date_time.h"

#include <cstdint>

// Whole seconds from 1970-01-01 00:00:00 to T (taken as UTC), truncated, as an unsigned 32-bit number.
std::uint32_t ToUnixSeconds(TDateTime T);
