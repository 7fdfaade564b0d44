#pragma once

class AccountLists;
class QPushButton;
class QTreeWidget;

// The main window's add and edit buttons of both account lists, opening the account dialogs
// (frmSUB1, frmSub3) when they exist.
struct AccountDialogButtons {
    QPushButton* bAdd = nullptr;
    QPushButton* bEdit = nullptr;
    QPushButton* bBAdd = nullptr;
    QPushButton* bBEdit = nullptr;
    QTreeWidget* LvSiteItiran = nullptr;
    QTreeWidget* LvTIDItiran = nullptr;
};

void ConnectAccountDialogs(const AccountDialogButtons& buttons, AccountLists& accounts);
