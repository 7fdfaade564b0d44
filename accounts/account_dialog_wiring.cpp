/*
 * Connects the main window's four account-list buttons to AccountLists. Each click first hands the
 * dialog its list view and then passes the click on. A click does nothing while frmSUB1 or frmSub3
 * is null.
 */
#include "accounts/account_dialog_wiring.h"

#include "accounts/account_lists.h"
#include "accounts/blog_account_dialog.h"
#include "accounts/twitter_account_dialog.h"

#include <QPushButton>

void ConnectAccountDialogs(const AccountDialogButtons& buttons, AccountLists& accounts) {
    QTreeWidget* twitter = buttons.LvTIDItiran;
    // accounts is captured by reference, so it must outlive the buttons. Using the button as
    // context object drops the connection when that button is destroyed.
    QObject::connect(buttons.bAdd, &QPushButton::clicked, buttons.bAdd, [&accounts, twitter] {
        if (!frmSUB1)
            return;
        frmSUB1->SetAccountList(twitter);
        accounts.bAddClick(*frmSUB1);
    });
    QObject::connect(buttons.bEdit, &QPushButton::clicked, buttons.bEdit, [&accounts, twitter] {
        if (!frmSUB1)
            return;
        frmSUB1->SetAccountList(twitter);
        accounts.bEditClick(*frmSUB1);
    });
    QTreeWidget* sites = buttons.LvSiteItiran;
    QObject::connect(buttons.bBAdd, &QPushButton::clicked, buttons.bBAdd, [&accounts, sites] {
        if (!frmSub3)
            return;
        frmSub3->SetSiteList(sites);
        accounts.bBAddClick(*frmSub3);
    });
    QObject::connect(buttons.bBEdit, &QPushButton::clicked, buttons.bBEdit, [&accounts, sites] {
        if (!frmSub3)
            return;
        frmSub3->SetSiteList(sites);
        accounts.bBEditClick(*frmSub3);
    });
}
