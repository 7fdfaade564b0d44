#pragma once

#include <QString>

#include <string>

// The start checks of a run that need no widget, in the order StartFault lists them. The checks of
// the shortening script that follow them are CheckShortenSettings'.
namespace run {

// What the checks look at on the main window.
struct StartInputs {
    bool htmlMode = false;
    bool autoMode = false;
    int sourcePage = 1; // 0 news, 1 YouTube, 2 Dailymotion, 3 FC2 video, 4 niconico, 5 free reports
    int headlineIndex = -1;
    int hitCount = 0; // of the source page's hit combo
    int hitIndex = -1;
    std::string syokaiId; // eSyokaiID_MZ, Shift-JIS
    int reportCount = 0;
    int reportIndex = -1;
    int blogCount = 0;
    bool blogSelected = false;
    int accountCount = 0;
    int accountIndex = -1;
};

enum class StartFault {
    None,
    HtmlModeWithAuto,
    NoHeadlineSelected,
    NoHits,
    NoHitSelected,
    NoReferrerId,
    NoReports,
    NoReportSelected,
    NoBlog,
    NoBlogSelected,
    NoAccount,
    NoAccountSelected,
};

StartFault FirstStartFault(const StartInputs& in);

QString StartFaultMessage(StartFault fault);

} // namespace run
