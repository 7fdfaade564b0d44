/*
 * Finds the first fault in StartInputs, in a fixed order. HTML mode together with automatic mode
 * is checked first. The source page's checks follow and are skipped in the automatic mode. The
 * blog checks follow and are skipped in the HTML mode. The Twitter account checks come last.
 * StartFaultMessage gives the text shown for each fault.
 */
#include "run/run_start_checks.h"

#include "run/run_pages.h"
#include "textutil/jstrm.h"

namespace run {

namespace {

bool IsVideoPage(int page) {
    // Pages 1 to 4 are the video pages, between kNewsPage 0 and kReportPage 5.
    return page >= 1 && page <= 4;
}

StartFault SourceFault(const StartInputs& in) {
    // A headline is required only when the news page is the source.
    if (in.sourcePage == kNewsPage && in.headlineIndex < 0)
        return StartFault::NoHeadlineSelected;
    if (IsVideoPage(in.sourcePage)) {
        if (in.hitCount == 0)
            return StartFault::NoHits;
        if (in.hitIndex < 0)
            return StartFault::NoHitSelected;
    }
    if (in.sourcePage == kReportPage) {
        // The ID is trimmed with TrimZ first, so an ID made only of blanks counts as missing.
        if (TrimZ(in.syokaiId).empty())
            return StartFault::NoReferrerId;
        if (in.reportCount == 0)
            return StartFault::NoReports;
        if (in.reportIndex < 0)
            return StartFault::NoReportSelected;
    }
    return StartFault::None;
}

} // namespace

StartFault FirstStartFault(const StartInputs& in) {
    // This pair is checked first, so it hides every other fault the inputs may have.
    if (in.htmlMode && in.autoMode)
        return StartFault::HtmlModeWithAuto;
    // Example: with autoMode on, htmlMode off and blogCount 0, the result is NoBlog even when no
    // hit is selected.
    if (!in.autoMode) {
        if (const StartFault fault = SourceFault(in); fault != StartFault::None)
            return fault;
    }
    // In the HTML mode no blog row is needed, since the dialog takes the entry.
    if (!in.htmlMode) {
        if (in.blogCount == 0)
            return StartFault::NoBlog;
        if (!in.blogSelected)
            return StartFault::NoBlogSelected;
    }
    if (in.accountCount == 0)
        return StartFault::NoAccount;
    if (in.accountIndex < 0)
        return StartFault::NoAccountSelected;
    return StartFault::None;
}

QString StartFaultMessage(StartFault fault) {
    switch (fault) {
    // None has no message and breaks to the empty QString after the switch.
    case StartFault::None:
        break;
    case StartFault::HtmlModeWithAuto:
        return QStringLiteral("HTMLモードは、自動モードでは動作しません.");
    case StartFault::NoHeadlineSelected:
        return QStringLiteral("ニュースヘッドラインが選択されていません.");
    case StartFault::NoHits:
        return QStringLiteral("検索動画が0件です.");
    case StartFault::NoHitSelected:
        return QStringLiteral("検索動画が選択されていません.");
    case StartFault::NoReferrerId:
        return QStringLiteral("紹介者IDを入力してください.");
    case StartFault::NoReports:
        return QStringLiteral("検索無料レポートが0件です.");
    case StartFault::NoReportSelected:
        return QStringLiteral("検索無料レポートが選択されていません.");
    case StartFault::NoBlog:
        return QStringLiteral("ブログが登録されていません.");
    case StartFault::NoBlogSelected:
        return QStringLiteral("ブログアカウントが選択されていません.");
    case StartFault::NoAccount:
        return QStringLiteral("ツイッターアカウントが登録されていません.");
    case StartFault::NoAccountSelected:
        return QStringLiteral("ツイッターアカウントが選択されていません.");
    }
    return {};
}

} // namespace run
