#pragma once

#include "accounts/account_dialog_ports.h"
#include "accounts/twitter_account_rules.h"
#include "appdata/field_encoder.h"
#include "widgets/show_modal.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTreeWidget;
class TCBEditEx;
class WarmUpRequest;

namespace platform {
class HttpClient;
}

// Twitter account dialog: adds or edits one account and writes it into the account list.
class TfrmSUB1 : public QDialog, public TwitterAccountDialogPort {
    Q_OBJECT

  public:
    // Creates the token client and starts fetching the warm-up page beside the dialog (answer and
    // errors ignored).
    explicit TfrmSUB1(QWidget* parent = nullptr);
    ~TfrmSUB1() override;

    // The list the OK button writes into (the main window's LvTIDItiran).
    void SetAccountList(QTreeWidget* list) { LvTIDItiran = list; }

    void SetMode(int mode) override { intMode = mode; }
    void SetTitle(const QString& title) override { setWindowTitle(title); }
    void Dsp_Form() override;
    void SetFields(const TIDRow& row) override;
    void SetTokenBoxesReadOnly(bool readOnly) override;
    void ShowModal() override { widgets::ShowModal(*this); }

    TCBEditEx* eID;
    TCBEditEx* ePASS;
    TCBEditEx* eAT;
    TCBEditEx* eATS;
    TCBEditEx* eBIKOU;
    QPushButton* bGetToken;
    QPushButton* bOK;
    QPushButton* bCancel;

    // The client of the two token requests, kept for the program's life with its cookies.
    std::unique_ptr<platform::HttpClient> IdHTTPAT;
    // The warm-up of the dialog's creation, fetched beside it.
    std::unique_ptr<WarmUpRequest> warmUp;

    void bOKClick();
    void bCancelClick();
    // Checks the user name and password, then fetches the token pair through the browser window
    // frmSub2, shown meanwhile; the button is enabled and the window hidden again however it ends.
    void bGetTokenClick();

    // Closing the dialog (OK, cancel, Esc) while the token button's flow runs gives that flow up.
    void done(int result) override;

  private:
    void BuildLayout();
    void FormCreate();
    void get_token(const TIDRow& row);
    // The row as typed; what its file cannot hold is noted in `fields`.
    TIDRow EnteredRow(appdata::FieldEncoder& fields) const;
    QWidget* FieldWidget(TwitterEntryField field) const;

    QTreeWidget* LvTIDItiran = nullptr;
    int intMode = 0;
    bool tokenFetchRuns = false;
    bool tokenFetchGivenUp = false;
};

extern TfrmSUB1* frmSUB1;
