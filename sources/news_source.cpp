#include "sources/news_source.h"

#include "mainwindow/main_form.h"

#include <QComboBox>

namespace {

void EmptyHeadlines(TfrmMain& main) {
    main.slHeadLine.clear();
    main.cboHeadLine->clear();
}

} // namespace

void bGetHeadClick(TfrmMain& main) {
    if (main.cboNewsG->currentIndex() < 0)
        return;
    if (main.cboNewsG->currentText().contains(QStringLiteral("トップページ")))
        GetHeadLine1(main);
    else
        GetHeadLine2(main);
}

void GetHeadLine1(TfrmMain& main) {
    EmptyHeadlines(main);
}

void GetHeadLine2(TfrmMain& main) {
    EmptyHeadlines(main);
}

bool news_proc(TfrmMain&) {
    return false;
}
