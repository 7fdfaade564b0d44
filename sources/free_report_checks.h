#pragma once

#include <QString>

#include <string_view>

// The free-report search's own input checks, before the shortening settings.
enum class FreeReportFault { None, ReferrerId, Keyword };

// The referrer ID, then the keyword, each empty after TrimZ (full-width blanks count as blanks).
FreeReportFault FirstFreeReportFault(std::string_view referrerId, std::string_view keyword);

QString FreeReportFaultMessage(FreeReportFault fault);
