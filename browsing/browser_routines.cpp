/*
 * Drives the main window's embedded browser for the posting engines and the tool bar: timed waits
 * for navigations, posts and refreshes, element walks that fill or click, and reads of the source
 * and address. The wait flags are public members handed to a TBrowserWait, which owns the
 * watchdog, tracks which events are attached and polls the event loop until a flag, a time-out, a
 * stop or a navigate error ends the wait. A waiting call keeps one order: clear the flags, start
 * the watchdog, attach the handler, act, await, detach, stop the watchdog. TBrowserOwnership
 * counts holders, and the tool bar handlers do nothing while any holder exists.
 */
#include "browsing/browser_routines.h"

#include "browsing/browser_page_actions.h"
#include "browsing/browser_wait.h"

#include "platform/browser/browser_error.h"
#include "platform/browser/element_walk.h"
#include "platform/browser/web_browser.h"
#include "platform/codepage932.h"
#include "textutil/controls/cbeditex.h"
#include "textutil/toolstd.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QToolButton>

using platform::browser::BrowserError;
using platform::browser::ElementQuery;
using platform::browser::RunElementWalk;
using platform::browser::WebBrowser;

namespace {

using Event = TBrowserWait::Event;

QString Q(const std::string& sjis) {
    return platform::SjisToQString(sjis);
}

} // namespace

// Each holder adds one to the owner count; its destructor or Release takes it off again.
TBrowserOwnership::TBrowserOwnership(TBrowserRoutines* routines) : m_routines(routines) {
    ++m_routines->m_owners;
}

// The moved-from holder is emptied so only one of the two ever decrements the count.
TBrowserOwnership::TBrowserOwnership(TBrowserOwnership&& other) noexcept : m_routines(other.m_routines) {
    other.m_routines = nullptr;
}

TBrowserOwnership& TBrowserOwnership::operator=(TBrowserOwnership&& other) noexcept {
    if (this != &other) {
        // The count this holder already had is released first, so moving into a held ownership
        // does not leak an owner.
        Release();
        m_routines = other.m_routines;
        other.m_routines = nullptr;
    }
    return *this;
}

TBrowserOwnership::~TBrowserOwnership() {
    Release();
}

// Calling Release twice is harmless: the second call finds m_routines null.
void TBrowserOwnership::Release() {
    if (m_routines)
        --m_routines->m_owners;
    m_routines = nullptr;
}

TBrowserRoutines::TBrowserRoutines(QWidget* panel4, const Toolbar& toolbar, QObject* parent)
    : QObject(parent), Panel4(panel4), Panel5(toolbar) {
    // Navigate-complete and download-complete events are forwarded to this class; no
    // document-complete handler is given.
    m_wait = new TBrowserWait({flgTimeOut, flgNavComp, flgDLComp, &flgStop},
                              {[this](const QUrl& url) { WebBrowser1NavigateComplete2(url); }, nullptr,
                               [this] { WebBrowser1DownloadComplete(); }},
                              this);
    // The watchdog belongs to the wait object; its timeout reaches TimerTimeoutTimer, which sets
    // the time-out flag.
    TimerTimeout = m_wait->Watchdog();
    connect(TimerTimeout, &QTimer::timeout, this, &TBrowserRoutines::TimerTimeoutTimer);
    // Each tool bar button is optional; a null one is simply not connected.
    if (Panel5.bBack)
        connect(Panel5.bBack, &QToolButton::clicked, this, &TBrowserRoutines::bBackClick);
    if (Panel5.bGo)
        connect(Panel5.bGo, &QToolButton::clicked, this, &TBrowserRoutines::bGoClick);
    if (Panel5.bRef)
        connect(Panel5.bRef, &QToolButton::clicked, this, &TBrowserRoutines::bRefClick);
    if (Panel5.bStop)
        connect(Panel5.bStop, &QToolButton::clicked, this, &TBrowserRoutines::bStopClick);
    // The first browser is created with scripts off.
    WebBrowser1 = new WebBrowser(false, Panel4);
    ConnectBrowser();
}

TBrowserRoutines::~TBrowserRoutines() = default;

void TBrowserRoutines::ConnectBrowser() {
    // The browser joins Panel4 only when its layout is a box layout; stretch 1 gives it the
    // remaining space.
    if (auto* column = qobject_cast<QBoxLayout*>(Panel4 ? Panel4->layout() : nullptr))
        column->addWidget(WebBrowser1, 1);
    WebBrowser1->setVisible(true);
    // The handlers of an old browser went with it.
    m_wait->Connect(WebBrowser1);
    connect(WebBrowser1, &WebBrowser::scriptError, this,
            [this](const QString& message, int line, const QString& source) {
                // Script errors become TScriptErrorArgs; the handler only clears Showdialog.
                TScriptErrorArgs args;
                args.ErrorLine = QString::number(line);
                args.ErrorMessage = message;
                args.ErrorUrl = source;
                WebBrowser1ScriptError(args);
            });
}

void TBrowserRoutines::ReCreateBrowser(bool NoScripts) {
    // Deleting the old browser takes its signal connections with it, which is why ConnectBrowser
    // runs again for the new one.
    delete WebBrowser1;
    // Only the emulation level 10000 sets the download options, and with them the script switch.
    const bool scripts = !(intIEMode == 10000 && NoScripts);
    WebBrowser1 = new WebBrowser(scripts, Panel4);
    ConnectBrowser();
}

bool TBrowserRoutines::WaitNavigate(const std::string& URL) {
    // Both flags are cleared before arming so that a value left by an earlier wait cannot end this
    // one at once.
    flgNavComp = false;
    flgTimeOut = false;
    try {
        SetTimerTimeout(true);
        AttachNavigateComplete();
        // The layer's browsers are always silent.
        WebBrowser1->navigate(Q(URL));
    } catch (const BrowserError&) {
        // A navigate that cannot start sets flgStop, which later waits also see as a stop until it
        // is cleared.
        flgStop = true;
        SetTimerTimeout(false);
        DetachNavigateComplete();
        return false;
    }
    // AwaitAndSettle detaches, stops the watchdog and answers false on a time-out, stop or
    // navigate error; otherwise it pauses kSettleMs and answers true.
    return m_wait->AwaitAndSettle(flgNavComp, [this] { DetachNavigateComplete(); });
}

bool TBrowserRoutines::WaitRefresh() {
    return m_wait->RefreshAndWait();
}

bool TBrowserRoutines::WaitPost(const std::string& URL, const std::string& PostData) {
    static const std::string header = "Content-Type: application/x-www-form-urlencoded\r\n";
    flgNavComp = false;
    flgTimeOut = false;
    // Unlike WaitNavigate, a failed start is not turned into false: the watchdog and handler are
    // undone and the error is rethrown.
    SetTimerTimeout(true);
    AttachNavigateComplete();
    try {
        Navigate2(URL, PostData, header);
    } catch (...) {
        SetTimerTimeout(false);
        DetachNavigateComplete();
        throw;
    }
    return m_wait->AwaitAndSettle(flgNavComp, [this] { DetachNavigateComplete(); });
}

bool TBrowserRoutines::GetSource(std::string& Html) {
    return browser_actions::ReadSource(*WebBrowser1, Html);
}

void TBrowserRoutines::PumpOnce() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QThread::msleep(1);
}

// arm clears the flags, starts the watchdog and attaches before the walk; both disarm and onEnd
// only detach, since the wait object stops the watchdog itself.
bool TBrowserRoutines::RunArmedWalk(const ElementQuery& query) {
    return m_wait->ActAndWait(
        query,
        [this] {
            flgNavComp = false;
            flgTimeOut = false;
            SetTimerTimeout(true);
            AttachNavigateComplete();
        },
        [this] { DetachNavigateComplete(); }, [this] { DetachNavigateComplete(); });
}

bool TBrowserRoutines::WaitClick(const std::string& Tag, const std::string& InputType,
                                 const std::string& Name, const std::string& Value, int Index) {
    ElementQuery query;
    query.tag = Q(Tag);
    query.type = Q(InputType);
    query.name = Q(Name);
    // An empty Value leaves the value unmatched, so any value of the element qualifies.
    if (!Value.empty())
        query.value = Q(Value);
    query.index = Index;
    query.action = ElementQuery::Action::Click;
    return RunArmedWalk(query);
}

void TBrowserRoutines::AutoInput(const std::string& Tag, const std::string& InputType,
                                 const std::string& Name, const std::string& Value) {
    RunElementWalk(*WebBrowser1, browser_actions::SetValueQuery(Tag, InputType, Name, Value));
}

void TBrowserRoutines::AutoTextarea(const std::string& Tag, const std::string& Name,
                                    const std::string& Value) {
    RunElementWalk(*WebBrowser1, browser_actions::SetValueQuery(Tag, Name, Value));
}

void TBrowserRoutines::AutoSelect(const std::string& Tag, const std::string& Name, const std::string& Value,
                                  bool Wait) {
    ElementQuery query;
    query.tag = Q(Tag);
    query.name = Q(Name);
    query.action = ElementQuery::Action::SetValue;
    query.newValue = Q(Value);
    // With Wait the armed walk awaits a navigation the selection may cause; its result is not
    // used.
    if (Wait)
        RunArmedWalk(query);
    else
        RunElementWalk(*WebBrowser1, query);
}

bool TBrowserRoutines::WaitClickA(const std::string& Tag, const std::string& ClassName, bool NoWait) {
    const ElementQuery query = browser_actions::ClickByClassQuery(Tag, ClassName);
    if (!NoWait)
        return RunArmedWalk(query);
    // In the NoWait path a found element only earns a fixed pause, and the answer is false even
    // when the click happened.
    if (RunElementWalk(*WebBrowser1, query).acted)
        WaitMs(TBrowserWait::kNoWaitClickPauseMs);
    return false;
}

void TBrowserRoutines::radioclick(const std::string& Tag, const std::string& InputType,
                                  const std::string& Name, const std::string& Id) {
    ElementQuery query;
    query.tag = Q(Tag);
    query.type = Q(InputType);
    query.name = Q(Name);
    query.id = Q(Id);
    query.action = ElementQuery::Action::Click;
    RunElementWalk(*WebBrowser1, query);
}

bool TBrowserRoutines::checkSeesaaCtTb() {
    // No action is set, so the query's default action runs; the answer is whether the walk reports
    // it acted on the comment-accept radio with that id.
    ElementQuery query;
    query.tag = QStringLiteral("input");
    query.type = QStringLiteral("radio");
    query.name = QStringLiteral("article__accept_comment");
    query.id = QStringLiteral("article__accept_comment-1");
    return RunElementWalk(*WebBrowser1, query).acted;
}

// Like WaitPost but without the settle pause or a result: the caller reads flgNavComp, flgTimeOut
// and flgStop itself.
void TBrowserRoutines::InlinePost(const std::string& URL, const std::string& Body,
                                  const std::string& HeaderLine) {
    flgNavComp = false;
    flgTimeOut = false;
    SetTimerTimeout(true);
    AttachNavigateComplete();
    try {
        Navigate2(URL, Body, HeaderLine);
    } catch (...) {
        SetTimerTimeout(false);
        DetachNavigateComplete();
        throw;
    }
    // Returns when flgNavComp is set, on a time-out, a stop or quit request, or a navigate error.
    m_wait->Await(flgNavComp);
    SetTimerTimeout(false);
    DetachNavigateComplete();
}

void TBrowserRoutines::SetTimerTimeout(bool On) {
    m_wait->SetTimerTimeout(On);
}

void TBrowserRoutines::AttachNavigateComplete() {
    m_wait->Attach(Event::NavigateComplete);
}

void TBrowserRoutines::DetachNavigateComplete() {
    m_wait->Detach(Event::NavigateComplete);
}

void TBrowserRoutines::Navigate2(const std::string& URL, const std::string& Body,
                                 const std::string& HeaderText) {
    // Body and header bytes pass unchanged; only the address is converted from Shift-JIS.
    WebBrowser1->navigate2(Q(URL), QByteArray::fromStdString(Body), QByteArray::fromStdString(HeaderText));
}

std::string TBrowserRoutines::LocationURL() const {
    return browser_actions::LocationURL(*WebBrowser1);
}

std::vector<std::string> TBrowserRoutines::FormTargets(const std::string& Tag, const std::string& InputType,
                                                       const std::string& Name) {
    return browser_actions::FormTargets(*WebBrowser1, Tag, InputType, Name);
}

void TBrowserRoutines::TimerTimeoutTimer() {
    m_wait->TimerTimeoutTimer();
}

// Called only while navigate-complete is attached and the event's load serial is at or after the
// armed one.
void TBrowserRoutines::WebBrowser1NavigateComplete2(const QUrl&) {
    // The browser's own address, not the event's.
    if (Panel5.eURL)
        Panel5.eURL->setText(Q(LocationURL()));
    // Set after eURL is written, so a waiter that wakes on this flag already sees the new address.
    flgNavComp = true;
}

void TBrowserRoutines::WebBrowser1DownloadComplete() {
    flgDLComp = true;
}

void TBrowserRoutines::WebBrowser1ScriptError(TScriptErrorArgs& Args) {
    // Only the dialog is suppressed; ContinueScript keeps its default of true.
    Args.Showdialog = false;
}

void TBrowserRoutines::bBackClick() {
    // Ignored while a run or login owns the browser, so a user click cannot move the page under
    // it.
    if (!IsOwned())
        browser_actions::GoBack(*WebBrowser1);
}

void TBrowserRoutines::bGoClick() {
    if (!IsOwned())
        browser_actions::GoForward(*WebBrowser1);
}

void TBrowserRoutines::bRefClick() {
    if (!IsOwned())
        browser_actions::Refresh(*WebBrowser1);
}

void TBrowserRoutines::bStopClick() {
    if (IsOwned())
        return;
    // Stops the load only; flgStop is not touched, so a wait in progress is not told to give up.
    WebBrowser1->stopLoading();
}
