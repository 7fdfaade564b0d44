/*
 * Checks the free-report search's two inputs in a fixed order and maps the first missing one to
 * its message.
 */
#include "sources/free_report_checks.h"

#include "textutil/jstrm.h"

FreeReportFault FirstFreeReportFault(std::string_view referrerId, std::string_view keyword) {
    // The referrer ID is checked first, so when both are blank only its fault is reported.
    if (TrimZ(referrerId).empty())
        return FreeReportFault::ReferrerId;
    if (TrimZ(keyword).empty())
        return FreeReportFault::Keyword;
    return FreeReportFault::None;
}

QString FreeReportFaultMessage(FreeReportFault fault) {
    switch (fault) {
    case FreeReportFault::ReferrerId:
        return QStringLiteral("紹介者IDを入力してください.");
    case FreeReportFault::Keyword:
        return QStringLiteral("無料レポート検索キーワードを入力してください.");
    case FreeReportFault::None:
        break;
    }
    // None has no message and gives an empty string.
    return {};
}
