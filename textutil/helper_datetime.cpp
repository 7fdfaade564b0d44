#include "textutil/helper_datetime.h"

#include <cstdint>

std::uint32_t ToUnixSeconds(TDateTime T) {
    // Whole milliseconds first (as a system time keeps them), then seconds truncated toward zero.
    const DateTimeFields f = DecodeDateTime(T);
    const TDateTime midnight = EncodeDateTime({f.year, f.month, f.day, 0, 0, 0, 0});
    constexpr std::int64_t kDays1899To1970 = 25569;
    const std::int64_t days = static_cast<std::int64_t>(midnight) - kDays1899To1970;
    const std::int64_t ms = ((days * 24 + f.hour) * 60 + f.minute) * 60000 + f.second * 1000 + f.millisecond;
    return static_cast<std::uint32_t>(ms / 1000);
}
