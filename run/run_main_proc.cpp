/*
 * Wraps one source step. It clears the tweet labels, may replace each free-space memo with a
 * snippet drawn at random from the snippet list window, dispatches on the page to the news, free
 * report or video step, and clears the labels again. The news and report steps report only whether
 * they posted, so their tweetFailed is false.
 */
#include "platform/codepage932.h"
#include "platform/random_source.h"
#include "run/run_entry_step.h"
#include "run/run_sources.h"
#include "run/run_view.h"
#include "snippets/snippet_draw.h"
#include "snippets/snippet_list_dialog.h"
#include "snippets/snippet_list_view.h"
#include "sources/free_report_source.h"
#include "sources/news_source.h"
#include "textutil/toolstd.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace run {

namespace {

void ClearTweetLabels(const RunView& main) {
    main.lblTweetKbn->clear();
    main.lblTweetTtl->clear();
    main.window.repaint();
}

// A drawn snippet replaces the memo's text; with no snippet listed the memo keeps its own.
void DrawFreeSpace(const QCheckBox* random, QPlainTextEdit* memo) {
    // No draw is made when the random box is unchecked or the snippet window frmSub4 does not
    // exist.
    if (!random->isChecked() || !frmSub4)
        return;
    const std::optional<std::string> text =
        snippets::DrawFreeSpaceText(snippets::FreeSpaceRowsOf(frmSub4->LvItiran), platform::SharedRandom());
    if (text)
        memo->setPlainText(platform::SjisToQString(ReplaceAll(*text, "\r\n", "\n")));
}

StepResult SourceStep(const RunView& main, int sourcePage) {
    switch (sourcePage) {
    case kNewsPage:
        return {news_proc(main.sources), false};
    case kReportPage:
        return {Repoot_proc(main.sources), false};
    default:
        // Pages 1 to 4, and any other number, go to movi_proc, which returns an empty result for a
        // page with no video source.
        return movi_proc(main, sourcePage);
    }
}

} // namespace

StepResult main_proc(const RunView& main, int sourcePage) {
    ClearTweetLabels(main);
    DrawFreeSpace(main.chkFreeRdm1, main.memFree1);
    DrawFreeSpace(main.chkFreeRdm2, main.memFree2);
    const StepResult result = SourceStep(main, sourcePage);
    ClearTweetLabels(main);
    return result;
}

} // namespace run
