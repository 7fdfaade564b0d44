/*
 * Wires the four account buttons: each click hands the shared dialog the list it edits, then runs
 * the add or edit handler of AccountLists with it.
 */
#include "mainwindow/account_dialog_wiring.h"

#include "mainwindow/account_lists.h"
#include "mainwindow/sub1_form.h"
#include "mainwindow/sub3_form.h"

#include <QPushButton>

void ConnectAccountDialogs(const AccountDialogButtons& buttons, AccountLists& accounts) {
    QTreeWidget* twitter = buttons.LvTIDItiran;
    // The lambda holds accounts by reference, so it must outlive the button; the button as context
    // drops the connection when the button goes.
    QObject::connect(buttons.bAdd, &QPushButton::clicked, buttons.bAdd, [&accounts, twitter] {
        // The global dialog may not exist; the click then does nothing.
        if (!frmSUB1)
            return;
        // The same dialog serves both add and edit, so the list is set again on every click.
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
