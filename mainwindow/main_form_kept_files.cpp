// The main window's controls of files that the start kept unwritten refuse edits for the session.
#include "mainwindow/main_form.h"

#include "accounts/account_lists.h"
#include "appdata/kept_file_lock.h"
#include "appdata/program_files.h"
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
