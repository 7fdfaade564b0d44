#pragma once

#include "mainwindow/account_dialog_ports.h"
#include "mainwindow/account_dialog_twitter.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
class TCBEditEx;

// Twitter account dialog: adds or edits one account and writes it into the account list.
class TfrmSUB1 : public QDialog, public TwitterAccountDialogPort {
    Q_OBJECT

  public:
    explicit TfrmSUB1(QWidget* parent = nullptr);

    // The list the OK button writes into (the main window's LvTIDItiran).
    void SetAccountList(QTreeWidget* list) { LvTIDItiran = list; }

    void SetMode(int mode) override { intMode = mode; }
    void SetTitle(const QString& title) override { setWindowTitle(title); }
    void Dsp_Form() override;
    void SetFields(const TIDRow& row) override;
    void SetTokenBoxesReadOnly(bool readOnly) override;
    void ShowModal() override { exec(); }

    TCBEditEx* eID;
    TCBEditEx* ePASS;
    TCBEditEx* eAT;
    TCBEditEx* eATS;
    TCBEditEx* eBIKOU;
    QPushButton* bGetToken;
    QPushButton* bOK;
    QPushButton* bCancel;

    void bOKClick();
    void bCancelClick();

  private:
    void BuildLayout();
    TIDRow EnteredRow() const;
    QWidget* FieldWidget(TwitterEntryField field) const;

    QTreeWidget* LvTIDItiran = nullptr;
    int intMode = 0;
};

extern TfrmSUB1* frmSUB1;
