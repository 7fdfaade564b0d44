/*
 * Builds and runs the Twitter account dialog, which adds or edits one account row and can fetch
 * its access token pair. On OK the typed text is encoded into a TIDRow and checked by
 * CheckTwitterEntries. It is then appended to the account list or written over the selected row.
 * The token button checks only the name and password, then runs the PIN flow through the browser
 * window frmSub2 and the dialog's own HTTP client. That client's waits keep processing events, so
 * OK, cancel or a quit can arrive mid-flow; done and tokenFetchGivenUp end the flow and keep its
 * tokens out of the boxes.
 */
#include "accounts/twitter_account_dialog.h"

#include "accounts/account_list_view.h"
#include "accounts/twitter_token_button.h"
#include "appdata/service_settings.h"
#include "platform/codepage932.h"
#include "platform/net/http_client.h"
#include "platform/program_paths.h"
#include "platform/quit_requested.h"
#include "platform/responsive_wait.h"
#include "platform/secret_protector.h"
#include "textutil/controls/cbeditex.h"
#include "twitter/oauth_pin_settings.h"
#include "twitter/pin_browser_window.h"
#include "twitter/pin_flow_browser.h"
#include "twitter/twitter_settings.h"
#include "twitter/warm_up_request.h"
#include "widgets/message_box.h"
#include "widgets/named_widget.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTreeWidget>
#include <QVBoxLayout>

// The single instance, created by CreateAllForms and deleted and reset to null by DestroyAllForms.
TfrmSUB1* frmSUB1 = nullptr;

namespace {

// The longest note, in characters, that the note box accepts.
constexpr int kNoteLength = 50;

// The service addresses of config.ini, as the main window read them at its creation.
appdata::ServiceSettings CurrentServiceSettings() {
    platform::SecretProtector protector;
    return appdata::ReadServiceSettings(platform::ProgramFolder() / "etc" / "config.ini", protector);
}

// Enables the token button and hides the browser window however the fetch ends.
class TokenFetchScope {
  public:
    TokenFetchScope(QPushButton* button, TfrmSub2* window) : m_button(button), m_window(window) {
        // Disabling the button keeps a second click, delivered while the flow processes events,
        // from starting a nested fetch.
        m_button->setEnabled(false);
        m_window->show();
    }
    // Runs on every exit from bGetTokenClick, including an exception escaping get_token.
    ~TokenFetchScope() {
        m_window->hide();
        m_button->setEnabled(true);
    }
    TokenFetchScope(const TokenFetchScope&) = delete;
    TokenFetchScope& operator=(const TokenFetchScope&) = delete;

  private:
    QPushButton* m_button;
    TfrmSub2* m_window;
};

// Input methods are off for every box made here; masked boxes echo as password fields.
TCBEditEx* Edit(QWidget* parent, const char* name, bool masked) {
    auto* edit = new TCBEditEx(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QString Text(const std::string& sjis) {
    return platform::SjisToQString(sjis);
}

} // namespace

TfrmSUB1::TfrmSUB1(QWidget* parent)
    : QDialog(parent),
      IdHTTPAT(std::make_unique<platform::HttpClient>(platform::HttpSettings::TokenClient())) {
    setObjectName(QStringLiteral("frmSUB1"));
    // The token requests hold no window; a quit signal or the dialog's closing gives them up.
    IdHTTPAT->setWaitHook(platform::ProcessEventsWhileWaiting([this] { return tokenFetchGivenUp; }));
    setWindowTitle(QStringLiteral("アカウント"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BuildLayout();
    connect(bOK, &QPushButton::clicked, this, &TfrmSUB1::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSUB1::bCancelClick);
    connect(bGetToken, &QPushButton::clicked, this, &TfrmSUB1::bGetTokenClick);
    FormCreate();
}

TfrmSUB1::~TfrmSUB1() = default;

// Runs once, from the constructor after the layout exists; the warm-up address comes from the
// settings file read here.
void TfrmSUB1::FormCreate() {
    // Only opens the TLS session early; the page and any failure do not matter.
    warmUp = std::make_unique<WarmUpRequest>(TwitterSettingsFrom(CurrentServiceSettings()).WarmUpAddress(),
                                             platform::HttpSettings::TokenClient());
    Dsp_Form();
}

void TfrmSUB1::BuildLayout() {
    auto* group = new QGroupBox(QStringLiteral("アカウント情報"), this);
    eID = Edit(group, "eID", false);
    ePASS = Edit(group, "ePASS", true);
    eAT = Edit(group, "eAT", true);
    eATS = Edit(group, "eATS", true);
    // The note box sits outside the group and is capped at kNoteLength. Since Edit does not make
    // it, it keeps QLineEdit's default of input methods on.
    eBIKOU = new TCBEditEx(this);
    eBIKOU->setObjectName(QStringLiteral("eBIKOU"));
    eBIKOU->setMaxLength(kNoteLength);
    bGetToken = Named(new QPushButton(QStringLiteral("トークン取得"), this), "bGetToken");
    bOK = Named(new QPushButton(QStringLiteral("OK"), this), "bOK");
    bCancel = Named(new QPushButton(QStringLiteral("キャンセル"), this), "bCancel");

    auto* fields = new QFormLayout(group);
    fields->addRow(QStringLiteral("ユーザー名 (メールアドレス不可)"), eID);
    fields->addRow(QStringLiteral("パスワード"), ePASS);
    fields->addRow(QStringLiteral("アクセストークン"), eAT);
    fields->addRow(QStringLiteral("アクセストークンシークレット"), eATS);
    auto* note = new QFormLayout;
    note->addRow(QStringLiteral("備考情報"), eBIKOU);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bGetToken);
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(note);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSUB1::Dsp_Form() {
    for (TCBEditEx* edit : {eID, ePASS, eAT, eATS, eBIKOU})
        edit->clear();
}

void TfrmSUB1::SetFields(const TIDRow& row) {
    eID->setText(Text(row.userName));
    ePASS->setText(Text(row.password));
    eAT->setText(Text(row.accessToken));
    eATS->setText(Text(row.tokenSecret));
    eBIKOU->setText(Text(row.note));
}

void TfrmSUB1::SetTokenBoxesReadOnly(bool readOnly) {
    eAT->setReadOnly(readOnly);
    eATS->setReadOnly(readOnly);
}

// The name and note are encoded as plain fields; the password and both token halves are encoded as
// secrets.
TIDRow TfrmSUB1::EnteredRow(appdata::FieldEncoder& fields) const {
    TIDRow row;
    row.userName = fields.Encode(eID->text(), QStringLiteral("ユーザー名"));
    row.password = fields.EncodeSecret(ePASS->text(), QStringLiteral("パスワード"));
    row.accessToken = fields.EncodeSecret(eAT->text(), QStringLiteral("アクセストークン"));
    row.tokenSecret = fields.EncodeSecret(eATS->text(), QStringLiteral("アクセストークンシークレット"));
    row.note = fields.Encode(eBIKOU->text(), QStringLiteral("備考情報"));
    return row;
}

QWidget* TfrmSUB1::FieldWidget(TwitterEntryField field) const {
    switch (field) {
    case TwitterEntryField::UserName:
        return eID;
    case TwitterEntryField::Password:
        return ePASS;
    case TwitterEntryField::AccessToken:
        return eAT;
    case TwitterEntryField::TokenSecret:
        return eATS;
    }
    // Reached only for a value outside the enum's cases; focus then falls back to the user name.
    return eID;
}

void TfrmSUB1::bOKClick() {
    appdata::FieldEncoder fields;
    const TIDRow row = EnteredRow(fields);
    if (const std::optional<TwitterEntryProblem> problem = CheckTwitterEntries(row)) {
        // Every problem here shows as an error box, and the dialog stays open with focus on the
        // failing box.
        widgets::msgbox::Show(this, {widgets::msgbox::Kind::Error, windowTitle(), problem->message});
        FieldWidget(problem->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Mode 1 appends the row as typed. Mode 2 overwrites the selected row with the trimmed row, or
    // writes nothing when none is selected. With no list, or any other mode, nothing is written,
    // yet the dialog still accepts.
    if (LvTIDItiran && intMode == 1)
        AppendTIDRow(LvTIDItiran, row);
    if (LvTIDItiran && intMode == 2) {
        if (QTreeWidgetItem* item = SelectedRow(LvTIDItiran))
            WriteEditedTIDRow(item, TrimmedTIDRow(row));
    }
    appdata::ReportLostCharacters(this, windowTitle(), fields);
    accept();
}

void TfrmSUB1::bCancelClick() {
    reject();
}

void TfrmSUB1::done(int result) {
    // True only while bGetTokenClick runs the flow. This can happen because the flow's waits still
    // deliver this dialog's clicks and key presses.
    if (tokenFetchRuns) {
        tokenFetchGivenUp = true;
        // The browser window's wait for a page ends too, not at its time-out.
        if (frmSub2)
            frmSub2->flgGivenUp = true;
    }
    // Hides the dialog at once. The flow still on the stack returns once its wait sees the flag,
    // and get_token then writes no tokens.
    QDialog::done(result);
}

void TfrmSUB1::bGetTokenClick() {
    // Nothing is saved here: what the name and password lose is told if the row is saved.
    appdata::FieldEncoder unsaved;
    // The checks need Shift-JIS text, so the row is encoded, but this encoder's notes are dropped.
    const TIDRow row = EnteredRow(unsaved);
    if (const std::optional<TwitterEntryProblem> problem = CheckTokenEntries(row)) {
        widgets::msgbox::Show(this, {widgets::msgbox::Kind::Error, windowTitle(), problem->message});
        FieldWidget(problem->field)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!frmSub2)
        return;
    TokenFetchScope scope(bGetToken, frmSub2);
    // Restored to false on every exit, so done gives up a flow only while one is running.
    const QScopedValueRollback running(tokenFetchRuns, true);
    // Both flags are cleared here because a flow given up earlier leaves them set.
    tokenFetchGivenUp = false;
    frmSub2->flgGivenUp = false;
    get_token(row);
}

void TfrmSUB1::get_token(const TIDRow& row) {
    const appdata::ServiceSettings services = CurrentServiceSettings();
    // Set before each flow, so the browser window uses the address the settings hold now.
    frmSub2->SetTwitterWeb(services.twitterWeb);
    Sub2PinFlowBrowser browser(*frmSub2);
    PinFlowPorts ports = DialogPinFlowPorts(*IdHTTPAT, this);
    // A quit request gives the flow up as the user's closing does.
    ports.givenUp = [this] { return tokenFetchGivenUp || platform::QuitRequested(); };
    const std::optional<PinFlowTokens> tokens =
        FetchTokens(PinFlowSettingsFrom(services), browser, ports, row.userName, row.password);
    // A flow given up by closing may still return tokens; they are dropped so a closed dialog's
    // boxes stay unfilled.
    if (!tokens || tokenFetchGivenUp)
        return;
    eAT->setText(Text(tokens->accessToken));
    eATS->setText(Text(tokens->tokenSecret));
    // Fetched tokens make the token boxes editable, whatever the caller set before showing the
    // dialog.
    SetTokenBoxesReadOnly(false);
    widgets::msgbox::Tell(*this, QStringLiteral("取得完了しました."));
}
