#pragma once

#include <QDialog>
#include <QUrl>

#include <cstdint>
#include <string>
#include <vector>

class QTimer;
class QToolButton;
class TBrowserWait;
class TCBEditEx;

namespace platform::browser {
class WebBrowser;
struct ElementQuery;
} // namespace platform::browser

// Window of the account dialog's own browser, shown while the PIN flow runs. Its browser shares the
// program's profile (so its cookies) but is never re-created; its waits and pauses end at once while
// flgGivenUp is set (the user gave the flow up) or the program is asked to quit. Text arguments and
// results are Shift-JIS.
//
// Unlike the main window's waits, WaitNavigate, WaitClick2 and the waiting WaitClickA attach no
// handler: they poll flgNavComp and rely on the one their caller attached. At rest (from the end of
// the first Log_Out) the navigate-complete handler is attached; a step that needs the whole document
// swaps in the document-complete handler first (UseDocumentComplete) and swaps back afterwards
// (UseNavigateComplete), whatever the step's result.
class TfrmSub2 : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSub2(QWidget* parent = nullptr);
    ~TfrmSub2() override;

    QWidget* Panel5;
    QToolButton* bBack;
    QToolButton* bGo;
    TCBEditEx* eURL;
    QToolButton* bRef;
    QToolButton* bStop;
    platform::browser::WebBrowser* WebBrowser1;
    QTimer* TimerTimeout;

    bool flgTimeOut = false;
    bool flgNavComp = false;
    bool flgDLComp = false;
    // Set by whoever runs the flow when the user gives it up; cleared when the next flow begins.
    bool flgGivenUp = false;

    // The Twitter web site's address (scheme and host), whose top page Log_Out opens.
    void SetTwitterWeb(const std::string& address) { strTwitterWeb = address; }

    bool WaitNavigate(const std::string& URL);
    bool WaitRefresh();
    // The shown page's bytes into Html; with no document Html stays as it was and the result is false.
    // A document that is not a page throws platform::browser::BrowserError.
    bool GetSource(std::string& Html);
    // The element routines throw platform::browser::BrowserError when the page cannot be read; the
    // watchdog is then off.
    void AutoInput(const std::string& Tag, const std::string& InputType, const std::string& Name,
                   const std::string& Value);
    bool WaitClickA(const std::string& Tag, const std::string& ClassName, bool NoWait);
    // Clicks the first element of Tag whose id is Id and waits for the next page.
    bool WaitClick2(const std::string& Tag, const std::string& Id);
    // Signs the Twitter web user out, whichever of its two page layouts is shown.
    void Log_Out();
    // A pause of the flow in program milliseconds; flgGivenUp and a quit request end it early.
    void Pause(std::uint32_t ms);

    // The choice of the event that ends a wait.
    void UseDocumentComplete();
    void UseNavigateComplete();
    bool NavigateCompleteAttached() const;
    bool DocumentCompleteAttached() const;

    // The browser's address (Shift-JIS).
    std::string LocationURL() const;
    // Where the forms holding the fields of Tag, InputType and Name would be sent (Shift-JIS addresses);
    // throws platform::browser::BrowserError when the page cannot be read.
    std::vector<std::string> FormTargets(const std::string& Tag, const std::string& InputType,
                                         const std::string& Name);

    void TimerTimeoutTimer();
    void WebBrowser1NavigateComplete2(const QUrl& URL);
    void WebBrowser1DocumentComplete(const QUrl& URL);
    void WebBrowser1DownloadComplete();
    void bBackClick();
    void bGoClick();
    void bRefClick();
    void bStopClick();

  private:
    void BuildLayout();
    // Clears flgNavComp and flgTimeOut, switches the watchdog on and counts loads from now on.
    void StartNavigationWait();
    bool ClickAndWait(const platform::browser::ElementQuery& query, bool detachNavigateAtEnd);
    void ClickSignOut(const std::string& toggleClass, const std::string& signOutTag);

    std::string strTwitterWeb;
    TBrowserWait* m_wait = nullptr;
};

// For its lifetime the form's waits end at the document complete; the navigate-complete handler is
// attached again when it ends, however the step inside ended.
class DocumentCompleteWait {
  public:
    explicit DocumentCompleteWait(TfrmSub2& form) : m_form(form) { m_form.UseDocumentComplete(); }
    ~DocumentCompleteWait() { m_form.UseNavigateComplete(); }
    DocumentCompleteWait(const DocumentCompleteWait&) = delete;
    DocumentCompleteWait& operator=(const DocumentCompleteWait&) = delete;

  private:
    TfrmSub2& m_form;
};

extern TfrmSub2* frmSub2;
