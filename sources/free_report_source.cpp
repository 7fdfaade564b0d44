#include "sources/free_report_source.h"

#include "mainwindow/main_form.h"
#include "widgets/message_box.h"
#include "platform/codepage932.h"
#include "sources/free_report_checks.h"
#include "sources/news_source.h"
#include "sources/shorten_main.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int kFreeReportPage = 5;

// The referrer ID and keyword checks; false after telling the user and focusing the field.
bool CheckFreeReportInputs(TfrmMain& main) {
    const FreeReportFault fault = FirstFreeReportFault(platform::QStringToSjis(main.eSyokaiID_MZ->text()),
                                                       platform::QStringToSjis(main.eEbKWD_MZ->text()));
    if (fault == FreeReportFault::None)
        return true;
    mainwindow::msgbox::Tell(main, FreeReportFaultMessage(fault));
    main.PageControl2->setCurrentIndex(kFreeReportPage);
    (fault == FreeReportFault::ReferrerId ? main.eSyokaiID_MZ : main.eEbKWD_MZ)->setFocus();
    return false;
}

} // namespace

void bEbKWD_MZClick(TfrmMain& main) {
    if (!CheckFreeReportInputs(main))
        return;
    if (main.chkEbTanURL_MZ->isChecked() && !CheckShortenSettings(main))
        return;
    main.bEbKWD_MZ->setEnabled(false);
    GetEb_MZ(main);
    main.bEbKWD_MZ->setEnabled(true);
}

void GetEb_MZ(TfrmMain& main) {
    main.slEb_MZ.clear();
    main.cboEb_MZ->clear();
}

bool Repoot_proc(TfrmMain&) {
    return false;
}

void ConnectNewsAndFreeReport(TfrmMain& main) {
    QObject::connect(main.bGetHead, &QPushButton::clicked, &main, [&main] { bGetHeadClick(main); });
    QObject::connect(main.bEbKWD_MZ, &QPushButton::clicked, &main, [&main] { bEbKWD_MZClick(main); });
}
