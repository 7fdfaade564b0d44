#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <string>
#include <vector>

class QTimer;
class QToolButton;
class TBrowserWait;
class QWidget;
class TCBEditEx;

namespace platform::browser {
class WebBrowser;
struct ElementQuery;
} // namespace platform::browser

// What the browser's script-error event hands its handler.
struct TScriptErrorArgs {
    QString ErrorLine;
    QString ErrorCharacter;
    QString ErrorCode;
    QString ErrorMessage;
    QString ErrorUrl;
    bool ContinueScript = true;
    bool Showdialog = true;
};

class TBrowserRoutines;

// Held by a run for its whole length and by the login button while it signs in. While it is held the
// user's own handlers that would create the browser anew or move it (login button, tool bar, hit
// combos, blog view) do nothing, and a run does not start.
class TBrowserOwnership {
  public:
    TBrowserOwnership() = default;
    explicit TBrowserOwnership(TBrowserRoutines* routines);
    TBrowserOwnership(TBrowserOwnership&& other) noexcept;
    TBrowserOwnership& operator=(TBrowserOwnership&& other) noexcept;
    TBrowserOwnership(const TBrowserOwnership&) = delete;
    TBrowserOwnership& operator=(const TBrowserOwnership&) = delete;
    ~TBrowserOwnership();

    void Release();

  private:
    TBrowserRoutines* m_routines = nullptr;
};

// The main window's embedded browser and the routines that drive it: the wait flags, the 60-second
// watchdog, the waits, the page source, form filling and clicks, the event handlers and the tool bar.
// The main window owns one instance; the wings reach it through their views. Text arguments and
// results are Shift-JIS.
//
// The tool bar widgets belong to the window; this class connects their clicks and writes eURL. The
// browser is added to Panel4's box layout (below the tool bar) and replaced there by ReCreateBrowser.
class TBrowserRoutines : public QObject {
    Q_OBJECT

  public:
    struct Toolbar {
        QToolButton* bBack = nullptr;
        QToolButton* bGo = nullptr;
        TCBEditEx* eURL = nullptr;
        QToolButton* bRef = nullptr;
        QToolButton* bStop = nullptr;
    };

    // Creates the window's first browser, which runs no page scripts.
    TBrowserRoutines(QWidget* Panel4, const Toolbar& toolbar, QObject* parent = nullptr);
    ~TBrowserRoutines() override;

    // The wait flags (the posting engines read and clear them for their own browser posts).
    bool flgTimeOut = false;
    bool flgNavComp = false;
    bool flgDLComp = false;
    bool flgStop = false;
    // The emulation level written at start-up: 8000, 9000, 10000, 11000, or 0.
    int intIEMode = 0;

    platform::browser::WebBrowser* WebBrowser1 = nullptr;
    QTimer* TimerTimeout = nullptr;
    QWidget* Panel4 = nullptr;
    Toolbar Panel5;

    void ReCreateBrowser(bool NoScripts);
    bool WaitNavigate(const std::string& URL);
    bool WaitRefresh();
    // An address that cannot be posted to throws platform::browser::BrowserError.
    bool WaitPost(const std::string& URL, const std::string& PostData);
    // Puts the shown page's bytes into Html and returns true; with no document Html is left as it was
    // and the result is false. A document that is not a page throws platform::browser::BrowserError.
    bool GetSource(std::string& Html);

    // The element routines throw platform::browser::BrowserError when there is no document or the page
    // does not answer; the watchdog is then off and no handler attached.
    bool WaitClick(const std::string& Tag, const std::string& InputType, const std::string& Name,
                   const std::string& Value, int Index);
    void AutoInput(const std::string& Tag, const std::string& InputType, const std::string& Name,
                   const std::string& Value);
    void AutoTextarea(const std::string& Tag, const std::string& Name, const std::string& Value);
    void AutoSelect(const std::string& Tag, const std::string& Name, const std::string& Value, bool Wait);
    bool WaitClickA(const std::string& Tag, const std::string& ClassName, bool NoWait);
    void radioclick(const std::string& Tag, const std::string& InputType, const std::string& Name,
                    const std::string& Id);
    bool checkSeesaaCtTb();

    // The pieces of a posting engine's own browser post, and the whole of it: clear flgNavComp and
    // flgTimeOut, switch the watchdog on, attach the navigate-complete handler, post Body with the one
    // header line, poll until flgNavComp, flgTimeOut or flgStop, switch the watchdog off and detach.
    // What a time-out or a stop means is the engine's to decide. A post that cannot start throws
    // platform::browser::BrowserError with the watchdog off and the handler detached.
    void InlinePost(const std::string& URL, const std::string& Body, const std::string& HeaderLine);
    void SetTimerTimeout(bool On);
    void AttachNavigateComplete();
    void DetachNavigateComplete();
    void Navigate2(const std::string& URL, const std::string& Body, const std::string& HeaderText);
    // Processes pending events once and sleeps 1 ms: one pass of an engine's own poll.
    static void PumpOnce();

    // The browser's current address (Shift-JIS), as the navigate-complete handler writes it to eURL.
    std::string LocationURL() const;
    // Where the forms holding the fields of Tag, InputType and Name would be sent (Shift-JIS addresses);
    // throws platform::browser::BrowserError when the page cannot be read.
    std::vector<std::string> FormTargets(const std::string& Tag, const std::string& InputType,
                                         const std::string& Name);

    // Event handlers.
    void TimerTimeoutTimer();
    void WebBrowser1NavigateComplete2(const QUrl& URL);
    void WebBrowser1DownloadComplete();
    void WebBrowser1ScriptError(TScriptErrorArgs& Args);
    void bBackClick();
    void bGoClick();
    void bRefClick();
    void bStopClick();

    // Taken by a run or a login for as long as it lasts.
    [[nodiscard]] TBrowserOwnership Own() { return TBrowserOwnership(this); }
    bool IsOwned() const { return m_owners > 0; }

  private:
    friend class TBrowserOwnership;

    void ConnectBrowser();
    bool RunArmedWalk(const platform::browser::ElementQuery& query);

    int m_owners = 0;
    TBrowserWait* m_wait = nullptr;
};
