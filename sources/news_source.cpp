/*
 * Handles the headline button: the selected genre chooses the top-page fetch or the genre fetch.
 * Both fetches only empty the headline list and combo box, and the news entry step answers false.
 */
#include "sources/news_source.h"

#include "sources/sources_view.h"

#include <QComboBox>

namespace {

void EmptyHeadlines(const SourcesView& view) {
    view.slHeadLine.clear();
    view.cboHeadLine->clear();
}

} // namespace

void bGetHeadClick(const SourcesView& view) {
    // An index of -1 means no genre is selected, so nothing is fetched or emptied.
    if (view.cboNewsG->currentIndex() < 0)
        return;
    // Any genre whose text contains "トップページ" takes the top-page fetch.
    if (view.cboNewsG->currentText().contains(QStringLiteral("トップページ")))
        GetHeadLine1(view);
    else
        GetHeadLine2(view);
}

void GetHeadLine1(const SourcesView& view) {
    EmptyHeadlines(view);
}

void GetHeadLine2(const SourcesView& view) {
    EmptyHeadlines(view);
}

bool news_proc(const SourcesView&) {
    return false;
}
