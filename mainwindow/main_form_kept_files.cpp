// The main window's controls of files that the start kept unwritten refuse edits for the session, and
// what the program changes in such a file all the same is named at the close.
#include "mainwindow/main_form.h"

#include "accounts/account_lists.h"
#include "appdata/kept_file_lock.h"
#include "appdata/program_files.h"
#include "platform/codepage932.h"
#include "platform/data_file.h"
#include "textutil/controls/cbeditex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace files = appdata::files;

void TfrmMain::LockKeptFiles() {
    appdata::LockForKeptFile(files::kFree1, {memFree1, bSansyo1});
    appdata::LockForKeptFile(files::kFree2, {memFree2, bSansyo2});
    appdata::LockForKeptFile(files::kCategoryList, {eCateWord});
    appdata::LockForKeptFile(accounts->SiteListFile(), {bBAdd, bBEdit, bBDel});
    appdata::LockForKeptFile(accounts->TwitterListFile(), {bAdd, bEdit, bDelete});
    appdata::LockForKeptFile(files::kConfigIni, {eSyokaiID_MZ, eSvNM, ePhpURL, ePhpPass, chkAuto,
                                                 chkEbTanURL_MZ, chkMv_YNotDESC, chkFreeRdm1, chkFreeRdm2});
}

// The chosen account is needed for every run and stays choosable; the posts filed are the automatic
// mode's. A kept posted.log was read as empty, so every line it holds now was filed in this session.
void TfrmMain::KeepBackChanges() {
    if (platform::IsKeptUnread(files::kConfigIni) && !platform::IsKeptUnread(accounts->TwitterListFile()) &&
        cboSelectTID->currentIndex() != startIdIndex)
        closeRound.KeptBack(files::kConfigIni,
                            {QStringLiteral("ツイッターアカウント選択: ") + cboSelectTID->currentText()});
    if (platform::IsKeptUnread(files::kPostedLog)) {
        QStringList posts;
        for (const std::string& line : slPostedLog)
            posts << platform::SjisToQString(line);
        closeRound.KeptBack(files::kPostedLog, posts);
    }
}
