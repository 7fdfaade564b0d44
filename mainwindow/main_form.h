#pragma once

#include "appdata/file_failures.h"
#include "appdata/service_settings.h"
#include "appdata/text_lines.h"
#include "browsing/window_activity.h"

#include <QMainWindow>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QWidget;
class AccountLists;
class ClickableLabel;
class TBrowserRoutines;
class TCBEditEx;
class WarmUpRequest;

namespace platform {
class HttpClient;
class IniFile;
class SecretProtector;
} // namespace platform

// The main window: its components (objectName = the component's name), the state a run works on,
// and its life cycle. The wings work on its components and lists through the narrow views of
// mainwindow/main_window_views.h, made from these members.
class TfrmMain : public QMainWindow {
    Q_OBJECT

  public:
    // Builds the components, then runs FormCreate (program folder, working folders, lists, settings).
    explicit TfrmMain(QWidget* parent = nullptr);
    // Runs FormDestroy (saves the lists and the settings).
    ~TfrmMain() override;

    // The window's title; the boxes shown before the window exists carry it too.
    static QString Title() { return QStringLiteral("クオーヴェル Movie"); }

    // Top bar.
    QLabel* LSyoriMsgTopLeft;
    ClickableLabel* lblVer;
    QLabel* lblApiVersion;
    QToolButton* SpeedButton1;
    QLabel* lblTest;
    QPushButton* bbDataExport;
    // Bottom bar.
    QPushButton* bEnd;

    QSplitter* Splitter1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet9;

    // Page "メイン": the source pages.
    QTabWidget* PageControl2;
    QWidget* TabSheet3;
    QWidget* TabSheet4;
    QWidget* TabSheet7;
    QWidget* TabSheet5;
    QWidget* TabSheet6;
    QWidget* TabSheet8;
    TCBEditEx* eMvKWD_Y;
    TCBEditEx* eMvKWD_D;
    TCBEditEx* eMvKWD_F;
    TCBEditEx* eMvKWD_N;
    QPushButton* bGetMv_Y;
    QPushButton* bGetMv_D;
    QPushButton* bGetMv_F;
    QPushButton* bGetMv_N;
    QComboBox* cboMv_Y;
    QComboBox* cboMv_D;
    QComboBox* cboMv_F;
    QComboBox* cboMv_N;
    QCheckBox* chkMv_YNotDESC;
    QComboBox* cboNewsG;
    QComboBox* cboHeadLine;
    QPushButton* bGetHead;
    QLineEdit* eEbKWD_MZ;
    QPushButton* bEbKWD_MZ;
    QComboBox* cboEb_MZ;
    TCBEditEx* eSyokaiID_MZ;
    QCheckBox* chkEbTanURL_MZ;

    // Page "メイン": free spaces, blog accounts, run controls.
    QPlainTextEdit* memFree1;
    QPushButton* bSansyo1;
    QCheckBox* chkFreeRdm1;
    QPlainTextEdit* memFree2;
    QPushButton* bSansyo2;
    QCheckBox* chkFreeRdm2;
    QCheckBox* chkHTMLMode;
    QTreeWidget* LvSiteItiran;
    QPushButton* bBAdd;
    QPushButton* bBEdit;
    QPushButton* bWatch;
    QPushButton* bLogin;
    QPushButton* bBDel;
    QComboBox* cboSelectTID;
    QComboBox* eCateWord;
    QCheckBox* chkAuto;
    QPushButton* bCchedule;
    QPushButton* b1;
    QPushButton* b2;
    QLabel* lblIng;
    QLabel* lblTweetKbn;
    QLabel* lblTweetTtl;
    // The status line: what the automatic mode tells instead of showing a box. It and the other labels
    // that show outside text (lblTweetTtl, lblTest) cut a long text rather than widen the window.
    QLabel* lblAutoLog;

    // Page "ツイッターアカウント登録".
    QTreeWidget* LvTIDItiran;
    QPushButton* bAdd;
    QPushButton* bEdit;
    QPushButton* bDelete;

    // Hidden page: the user's shortening server.
    QLineEdit* eSvNM;
    QLineEdit* ePhpURL;
    QLineEdit* ePhpPass;

    // Right side: the browser tool bar above the embedded browser, which the routines put below it.
    QWidget* Panel4;
    QWidget* Panel5;
    QToolButton* bBack;
    QToolButton* bGo;
    TCBEditEx* eURL;
    QToolButton* bRef;
    QToolButton* bStop;

    // One-shot start-up timer (usage log and silent version check once the window is up).
    QTimer* timerSup;

    // The run or search under way, which the handlers consult before starting one.
    WindowActivity activity;

    // The main window's HTTP clients (main-window settings at start).
    std::unique_ptr<platform::HttpClient> IdHTTP1;
    std::unique_ptr<platform::HttpClient> IdHTTP2;
    std::unique_ptr<platform::HttpClient> IdHTTP3;
    std::unique_ptr<platform::HttpClient> IdHTTPTW;
    // The version check's own client: the window takes clicks while the check waits, and a search or
    // run started meanwhile must find IdHTTP1 free.
    std::unique_ptr<platform::HttpClient> IdHTTPVer;
    // The warm-up of the window's creation, fetched beside it.
    std::unique_ptr<WarmUpRequest> warmUp;

    // Addresses of the outside services, read from config.ini when the window is created.
    appdata::ServiceSettings Services;

    // State of a run, in the order of the window's fields (the wait flags flgTimeOut, flgNavComp,
    // flgDLComp and flgStop are the browser routines'). The string lists hold Shift-JIS lines.
    appdata::StringList slNewsG;
    appdata::StringList slHeadLine;
    appdata::StringList slMv_Y;
    appdata::StringList slMv_D;
    appdata::StringList slMv_F;
    appdata::StringList slMv_N;
    appdata::StringList slEb_MZ;
    std::string strLastPostURL;
    appdata::StringList slPostedNews;
    appdata::StringList slPostedMv_Y;
    appdata::StringList slPostedMv_D;
    appdata::StringList slPostedMv_F;
    appdata::StringList slPostedMv_N;
    appdata::StringList slPostedEb_MZ;
    bool flgSilentVer = false;
    appdata::StringList slPostedLog;

    AccountLists& Accounts() { return *accounts; }
    // The embedded browser WebBrowser1, its wait flags and the routines that drive it.
    TBrowserRoutines& Browser() { return *browser; }

    void Dsp_Form();
    bool FormCloseQuery() const;
    bool PageControl1Changing() const;
    void bEndClick();
    void FormClose();
    void Read_ini();
    void Save_ini();
    void LoadNewsList();
    // The version check: the notice after an update, then the update list; asks before updating.
    void lblVerClick();
    // The saves of a normal close (FormClose, then FormDestroy's), for a quit that cannot wait for the
    // window to close: failures go to standard error, since no one is left to answer a box.
    void SaveBeforeQuit();

  signals:
    // The window has closed (FormClose ran); the program ends.
    void closed();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildLayout();
    QWidget* BuildTopBar();
    QWidget* BuildBottomBar();
    QWidget* BuildMainPage();
    QWidget* BuildSourcePages();
    QWidget* BuildFreeSpace(const QString& caption, QPlainTextEdit*& memo, QPushButton*& list,
                            QCheckBox*& random);
    QWidget* BuildBlogAccounts();
    QWidget* BuildRunControls();
    QWidget* BuildTwitterPage();
    QWidget* BuildServerPage();
    QWidget* BuildBrowserSide();
    void CreateHttpClients();
    void ConnectHandlers();

    void FormCreate();
    void FormDestroy();
    void SendWarmUpRequest();
    void StirRandom();
    void CreateWorkingFolders();
    void ResetControls();
    void LoadCategoryWords();
    bool SaveCategoryWords();
    bool SaveAtEnd();
    void LoadPostedLog();
    // The controls of a file the start kept unwritten refuse edits, so that nothing typed is dropped.
    void LockKeptFiles();
    // What the session changed in a kept file all the same (the account chosen, the posts filed) is
    // named at the close, since it cannot be saved.
    void KeepBackChanges();
    void timerSupTimer();
    void OfferUpdate();
    void TellImpossibleUpdate(platform::IniFile& ini, int newest);
    void ShowError(const QString& text);
    void WarnUnreadableSecretsOnce(const QString& text);
    QString SecretKeyCause();

    std::unique_ptr<platform::SecretProtector> protector;
    std::unique_ptr<AccountLists> accounts;
    std::unique_ptr<TBrowserRoutines> browser;
    std::string unreadablePhpPass;
    // IDINDEX as config.ini held it: kept when the Twitter account list could not be read.
    int storedIdIndex = 0;
    // The Twitter account shown as chosen once the settings were read.
    int startIdIndex = -1;
    bool warnedUnreadableSecrets = false;
    // The saves of one close (the category words, the lists, the settings) are reported together.
    appdata::SaveRound closeRound;
    bool savedAtEnd = false;
    // A version check awaits the update list (the window takes clicks meanwhile).
    bool versionCheckRuns = false;
};

extern TfrmMain* frmMain;
