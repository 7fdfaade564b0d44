/*
 * Defines the dialog, with a toolbar and a web browser, that the PIN flow drives. Navigations,
 * clicks and refreshes block in a TBrowserWait until a completion handler sets flgNavComp, the
 * watchdog timer fires, or the flow is given up. Which browser event ends a wait is chosen by
 * attaching NavigateComplete or DocumentComplete. Log_Out loads the web site's home page and, when
 * the page shows a sign-out menu, clicks through it.
 */
#include "twitter/pin_browser_window.h"

#include "browsing/browser_page_actions.h"
#include "browsing/browser_wait.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/element_walk.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/named_widget.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using platform::browser::BrowserError;
using platform::browser::ElementQuery;
using platform::browser::RunElementWalk;
using platform::browser::WebBrowser;

// Global pointer to the dialog instance; it starts null.
TfrmSub2* frmSub2 = nullptr;

namespace {

using Event = TBrowserWait::Event;

// Page text is handled as Shift-JIS in std::string and converted only where it meets Qt.
QString Q(const std::string& sjis) {
    return platform::SjisToQString(sjis);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = Named(new QToolButton(parent), name);
    button->setText(caption);
    return button;
}

} // namespace

TfrmSub2::TfrmSub2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub2"));
    setWindowTitle(QString());
    BuildLayout();
    // The three callbacks pass the browser's navigate-complete, document-complete and
    // download-complete events to this dialog's handlers, which set the flags the wait reads.
    m_wait = new TBrowserWait({flgTimeOut, flgNavComp, flgDLComp, &flgGivenUp},
                              {[this](const QUrl& url) { WebBrowser1NavigateComplete2(url); },
                               [this](const QUrl& url) { WebBrowser1DocumentComplete(url); },
                               [this] { WebBrowser1DownloadComplete(); }},
                              this);
    // The timeout timer is the wait's own watchdog. Its timeout signal reaches TimerTimeoutTimer,
    // which hands it back to the wait.
    TimerTimeout = m_wait->Watchdog();
    // This needs WebBrowser1, so it must come after BuildLayout.
    m_wait->Connect(WebBrowser1);
    connect(TimerTimeout, &QTimer::timeout, this, &TfrmSub2::TimerTimeoutTimer);
    connect(bBack, &QToolButton::clicked, this, &TfrmSub2::bBackClick);
    connect(bGo, &QToolButton::clicked, this, &TfrmSub2::bGoClick);
    connect(bRef, &QToolButton::clicked, this, &TfrmSub2::bRefClick);
    connect(bStop, &QToolButton::clicked, this, &TfrmSub2::bStopClick);
}

TfrmSub2::~TfrmSub2() = default;

void TfrmSub2::BuildLayout() {
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    bBack = ToolButton(Panel5, "bBack", QStringLiteral("←"));
    bGo = ToolButton(Panel5, "bGo", QStringLiteral("→"));
    eURL = new TCBEditEx(Panel5);
    eURL->setObjectName(QStringLiteral("eURL"));
    bRef = ToolButton(Panel5, "bRef", QStringLiteral("更新"));
    bStop = ToolButton(Panel5, "bStop", QStringLiteral("中止"));
    auto* toolbar = new QHBoxLayout(Panel5);
    toolbar->setContentsMargins(0, 0, 0, 0);
    // Only the address box stretches, with factor 1; the buttons keep their size.
    for (QWidget* widget : std::initializer_list<QWidget*>{bBack, bGo, eURL, bRef, bStop})
        toolbar->addWidget(widget, widget == eURL ? 1 : 0);

    // The control's defaults: page scripts run.
    WebBrowser1 = new WebBrowser(true, this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setFocusPolicy(Qt::NoFocus);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Panel5);
    column->addWidget(WebBrowser1, 1);
    resize(800, 600);
}

void TfrmSub2::StartNavigationWait() {
    // The flags are cleared before arming, so a completion left over from an earlier load cannot
    // end the new wait.
    flgNavComp = false;
    flgTimeOut = false;
    m_wait->SetTimerTimeout(true);
    // Only loads started from here on end the wait.
    m_wait->Arm();
}

void TfrmSub2::UseDocumentComplete() {
    // Detaching one event before attaching the other keeps exactly one of the two completion
    // events ending a wait.
    m_wait->Detach(Event::NavigateComplete);
    m_wait->Attach(Event::DocumentComplete);
}

void TfrmSub2::UseNavigateComplete() {
    m_wait->Detach(Event::DocumentComplete);
    m_wait->Attach(Event::NavigateComplete);
}

bool TfrmSub2::NavigateCompleteAttached() const {
    return m_wait->Attached(Event::NavigateComplete);
}

bool TfrmSub2::DocumentCompleteAttached() const {
    return m_wait->Attached(Event::DocumentComplete);
}

bool TfrmSub2::WaitNavigate(const std::string& URL) {
    // A flow given up loads no further page.
    if (m_wait->StopRequested())
        return false;
    // This returns false when the flow is given up, when navigate throws, or when the wait does
    // not succeed. After a failed start the watchdog is switched off, so it does not fire for a
    // load that never began.
    StartNavigationWait();
    try {
        // The layer's browsers are always silent.
        WebBrowser1->navigate(Q(URL));
    } catch (const BrowserError&) {
        m_wait->SetTimerTimeout(false);
        return false;
    }
    return m_wait->AwaitAndSettle(flgNavComp, [] {});
}

bool TfrmSub2::WaitRefresh() {
    return m_wait->RefreshAndWait();
}

bool TfrmSub2::GetSource(std::string& Html) {
    return browser_actions::ReadSource(*WebBrowser1, Html);
}

void TfrmSub2::AutoInput(const std::string& Tag, const std::string& InputType, const std::string& Name,
                         const std::string& Value) {
    RunElementWalk(*WebBrowser1, browser_actions::SetValueQuery(Tag, InputType, Name, Value));
}

// The navigation wait is started from inside ActAndWait. When detachNavigateAtEnd is set,
// NavigateComplete is detached after the wait ends.
bool TfrmSub2::ClickAndWait(const ElementQuery& query, bool detachNavigateAtEnd) {
    if (m_wait->StopRequested())
        return false;
    return m_wait->ActAndWait(
        query, [this] { StartNavigationWait(); }, [] {},
        [this, detachNavigateAtEnd] {
            if (detachNavigateAtEnd)
                m_wait->Detach(Event::NavigateComplete);
        });
}

// With NoWait, the click is made without waiting and followed by a fixed pause only when an
// element was acted on; the result is then always false.
bool TfrmSub2::WaitClickA(const std::string& Tag, const std::string& ClassName, bool NoWait) {
    const ElementQuery query = browser_actions::ClickByClassQuery(Tag, ClassName);
    if (!NoWait)
        return ClickAndWait(query, true);
    if (RunElementWalk(*WebBrowser1, query).acted)
        Pause(TBrowserWait::kNoWaitClickPauseMs);
    return false;
}

// Matches by tag and id, and leaves the attached completion event as it is.
bool TfrmSub2::WaitClick2(const std::string& Tag, const std::string& Id) {
    ElementQuery query;
    query.tag = Q(Tag);
    query.id = Q(Id);
    query.action = ElementQuery::Action::Click;
    return ClickAndWait(query, false);
}

void TfrmSub2::Log_Out() {
    bool opened = false;
    {
        DocumentCompleteWait documentComplete(*this);
        opened = WaitNavigate(strTwitterWeb + "/");
    }
    if (!opened)
        return;
    WaitRefresh();
    std::string page;
    try {
        // A page that cannot be read ends the sign-out quietly.
        GetSource(page);
    } catch (const BrowserError&) {
        return;
    }
    // Two page layouts are recognised by their logout marker, each with its own toggle class and
    // sign-out tag. If a page holds both markers, both clicks run.
    if (page.find("action=\"/logout\"") != std::string::npos)
        ClickSignOut("dropdown-toggle js-dropdown-toggle js-hover", "a");
    if (page.find("data-nav=\"logout\"") != std::string::npos)
        ClickSignOut("dropdown-toggle js-dropdown-toggle", "li");
}

void TfrmSub2::ClickSignOut(const std::string& toggleClass, const std::string& signOutTag) {
    // The dropdown is opened without waiting. The sign-out click then waits while documentComplete
    // is alive.
    WaitClickA("a", toggleClass, true);
    DocumentCompleteWait documentComplete(*this);
    WaitClickA(signOutTag, "js-signout-button", false);
}

void TfrmSub2::Pause(std::uint32_t ms) {
    m_wait->Pause(ms);
}

std::string TfrmSub2::LocationURL() const {
    return browser_actions::LocationURL(*WebBrowser1);
}

std::vector<std::string> TfrmSub2::FormTargets(const std::string& Tag, const std::string& InputType,
                                               const std::string& Name) {
    return browser_actions::FormTargets(*WebBrowser1, Tag, InputType, Name);
}

void TfrmSub2::TimerTimeoutTimer() {
    m_wait->TimerTimeoutTimer();
}

void TfrmSub2::WebBrowser1NavigateComplete2(const QUrl&) {
    // The browser's own address, not the event's.
    eURL->setText(Q(LocationURL()));
    // Setting flgNavComp is what ends a wait started by StartNavigationWait.
    flgNavComp = true;
}

void TfrmSub2::WebBrowser1DocumentComplete(const QUrl&) {
    eURL->setText(Q(LocationURL()));
    // The first document complete ends the wait.
    m_wait->Detach(Event::DocumentComplete);
    flgNavComp = true;
}

void TfrmSub2::WebBrowser1DownloadComplete() {
    // Set here but never cleared anywhere in this file.
    flgDLComp = true;
}

void TfrmSub2::bBackClick() {
    browser_actions::GoBack(*WebBrowser1);
}

void TfrmSub2::bGoClick() {
    browser_actions::GoForward(*WebBrowser1);
}

void TfrmSub2::bRefClick() {
    browser_actions::Refresh(*WebBrowser1);
}

void TfrmSub2::bStopClick() {
    WebBrowser1->stopLoading();
}
