// Dsp_Form: the main window's controls at rest and its working folders.
#include "mainwindow/main_form.h"

#include "appdata/program_files.h"
#include "browsing/browser_routines.h"
#include "platform/private_folder.h"
#include "platform/random_source.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTreeWidget>

// Order matters. LoadCategoryWords clears and refills eCateWord after the other controls are
// cleared, and the final setCurrentIndex(1) selects the YouTube page, because index 0 of
// PageControl2 is the news page passed to HideTab.
void TfrmMain::Dsp_Form() {
    StirRandom();
    CreateWorkingFolders();
    ResetControls();
    LoadCategoryWords();
    chkAuto->setChecked(false);
    b1->setEnabled(true);
    b2->setEnabled(false);
    browser->flgStop = false;
    LvTIDItiran->clear();
    eSvNM->clear();
    ePhpURL->clear();
    ePhpPass->clear();
    PageControl1->setCurrentIndex(0);
    chkHTMLMode->setChecked(false);
    chkFreeRdm1->setChecked(false);
    chkFreeRdm2->setChecked(false);
    PageControl2->setCurrentIndex(1);
}

void TfrmMain::StirRandom() {
    // The shared random source is stirred with the current second, a value from 0 to 59.
    platform::StirRandom(platform::SharedRandom(), QTime::currentTime().second());
}

void TfrmMain::CreateWorkingFolders() {
    // Runs CreatePrivateFolders once for each folder in kWorkingFolders.
    for (const std::filesystem::path& folder : appdata::files::kWorkingFolders)
        platform::CreatePrivateFolders(folder);
}

// Empties only the contents: the category combo is refilled by Dsp_Form, and cboSelectTID is left
// empty.
void TfrmMain::ResetControls() {
    for (QLabel* label : {LSyoriMsgTopLeft, lblTweetKbn, lblTweetTtl, lblIng})
        label->clear();
    cboNewsG->clear();
    cboHeadLine->clear();
    eMvKWD_Y->clear();
    cboMv_Y->clear();
    chkMv_YNotDESC->setChecked(false);
    for (QLineEdit* edit : {eMvKWD_D, eMvKWD_F, eMvKWD_N})
        edit->clear();
    for (QComboBox* hits : {cboMv_D, cboMv_F, cboMv_N})
        hits->clear();
    eSyokaiID_MZ->clear();
    eEbKWD_MZ->clear();
    cboEb_MZ->clear();
    chkEbTanURL_MZ->setChecked(false);
    memFree1->clear();
    memFree2->clear();
    cboSelectTID->clear();
}
