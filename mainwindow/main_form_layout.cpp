// The components of the main window and where they sit.
#include "accounts/account_list_view.h"
#include "mainwindow/main_form.h"
#include "textutil/controls/cbeditex.h"
#include "widgets/clickable_label.h"
#include "widgets/elided_label.h"
#include "widgets/hidden_tab.h"
#include "widgets/named_widget.h"
#include "widgets/no_word_break.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The window starts 960 by 700 pixels, and the splitter gives the left side 465 of those 960 and
// the browser side the other 495. kMemoHeight and kListHeight are minimum heights for the two
// free-space memos and the blog account list. kSpacing is the 3-pixel spacing and margin that
// Compact applies.
constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 700;
constexpr int kLeftSideWidth = 465;
constexpr int kMemoHeight = 56;
constexpr int kListHeight = 80;
constexpr int kSpacing = 3;

// The window's regions must fit its 700 pixels, as the old form's fixed positions did.
void Compact(QWidget* root) {
    // findChildren searches the whole tree below root, so the layouts inside every tab page and
    // group box get the 3-pixel spacing as well. A layout whose margins are not all zero gets 3 on
    // each side. A layout set to 0,0,0,0 stays flush, such as the main page column or the browser
    // toolbar.
    for (QLayout* layout : root->findChildren<QLayout*>()) {
        layout->setSpacing(kSpacing);
        const QMargins margins = layout->contentsMargins();
        if (!margins.isNull())
            layout->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
    }
    // The tab widgets and the splitter have read the sizes of the wider spacing already; what they
    // keep would make the first show lay the window out taller than it fits.
    for (QWidget* widget : root->findChildren<QWidget*>())
        widget->updateGeometry();
}

// Each helper passes a new control and its object name to Named and returns the typed pointer, so
// callers can store it directly in the form's members.
QPushButton* Button(const char* name, const QString& caption) {
    return Named(new QPushButton(caption), name);
}

QCheckBox* CheckBox(const char* name, const QString& caption) {
    return Named(new QCheckBox(caption), name);
}

QComboBox* DropDownList(const char* name) {
    return Named(new QComboBox, name);
}

// QToolButton has no caption constructor, so the text is set after the button is made.
QToolButton* ToolButton(const char* name, const QString& caption) {
    auto* button = Named(new QToolButton, name);
    button->setText(caption);
    return button;
}

// Adds the widgets left to right with no stretch. Callers add a stretch or call setStretch by item
// index afterwards; for example, the browser toolbar stretches item 2, eURL.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

// The page takes over the layout it is given. Later code reaches that layout again through
// layout(), which is how BuildSourcePages appends a check box to TabSheet4.
QWidget* Page(const char* name, QLayout* layout) {
    auto* page = Named(new QWidget, name);
    page->setLayout(layout);
    return page;
}

} // namespace

// Tabs are added in a fixed order, so later index-based calls depend on it: 0 is the main page, 1
// the account page, 2 the server page.
void TfrmMain::BuildLayout() {
    setWindowTitle(Title());

    PageControl1 = Named(new QTabWidget, "PageControl1");
    TabSheet1 = Page("TabSheet1", new QVBoxLayout);
    TabSheet1->layout()->addWidget(BuildMainPage());
    PageControl1->addTab(TabSheet1, QStringLiteral("メイン"));
    PageControl1->addTab(BuildTwitterPage(), QStringLiteral("ツイッターアカウント登録"));
    PageControl1->addTab(BuildServerPage(), QStringLiteral("タイニーミルフォンサーバー登録"));
    // Index 2 is the server registration page, the third tab added above.
    HideTab(PageControl1, 2);

    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    Splitter1->addWidget(PageControl1);
    Splitter1->addWidget(BuildBrowserSide());
    Splitter1->setChildrenCollapsible(false);
    // setSizes gives the initial 465/495 split. Only the browser side has a stretch factor, so
    // extra window width goes to it while the left side keeps its width. Neither side can be
    // collapsed to zero.
    Splitter1->setSizes({kLeftSideWidth, kWindowWidth - kLeftSideWidth});
    Splitter1->setStretchFactor(1, 1);

    auto* central = Named(new QWidget, "Panel1");
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildTopBar());
    // The splitter gets stretch 1, so extra height goes to it and the top and bottom bars keep
    // their natural height.
    layout->addWidget(Splitter1, 1);
    layout->addWidget(BuildBottomBar());
    // Compact runs before the widget becomes central and before the resize, so that the sizes are
    // settled before the window is first shown.
    Compact(central);
    setCentralWidget(central);
    resize(kWindowWidth, kWindowHeight);

    // The timer is owned by the window and fires once per start. Its interval and its start are
    // not set here.
    timerSup = Named(new QTimer(this), "timerSup");
    timerSup->setSingleShot(true);
}

// The message labels sit on the left; the stretch pushes the rest to the right edge. Three
// controls are still created and assigned to their members, but are hidden before they are added,
// so they take no room in the row.
QWidget* TfrmMain::BuildTopBar() {
    LSyoriMsgTopLeft = Named(new QLabel, "LSyoriMsgTopLeft");
    lblAutoLog = Named(new ElidedLabel, "lblAutoLog");
    lblVer = Named(new ClickableLabel(QStringLiteral("Ver 2.74")), "lblVer");
    lblVer->setCursor(Qt::PointingHandCursor);
    lblApiVersion = Named(new QLabel(QStringLiteral("Api1.1対応バージョン")), "lblApiVersion");
    SpeedButton1 = ToolButton("SpeedButton1", QStringLiteral("URL短縮機能"));
    lblTest = Named(new ElidedLabel, "lblTest");
    bbDataExport = Button("bbDataExport", QString());
    // The casts give the braced list one common element type; the three distinct pointer types
    // could not be deduced into an initializer_list.
    for (QWidget* hidden : {static_cast<QWidget*>(SpeedButton1), static_cast<QWidget*>(lblTest),
                            static_cast<QWidget*>(bbDataExport)})
        hidden->setVisible(false);

    auto* bar = Named(new QWidget, "Panel2");
    auto* row = Row({LSyoriMsgTopLeft, lblAutoLog});
    row->addStretch(1);
    row->addWidget(SpeedButton1);
    row->addWidget(lblTest);
    row->addWidget(bbDataExport);
    row->addWidget(lblApiVersion);
    row->addWidget(lblVer);
    bar->setLayout(row);
    return bar;
}

// The leading stretch keeps the end button at the right edge of the bottom bar.
QWidget* TfrmMain::BuildBottomBar() {
    bEnd = Button("bEnd", QStringLiteral("終了"));
    auto* bar = Named(new QWidget, "Panel3");
    auto* row = new QHBoxLayout(bar);
    row->addStretch(1);
    row->addWidget(bEnd);
    return bar;
}

// BuildFreeSpace creates unnamed controls and returns them through its reference parameters, so
// the object names are set afterwards. The blog account group is the only item with stretch, so it
// takes the page's spare height.
QWidget* TfrmMain::BuildMainPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildSourcePages());
    column->addWidget(
        BuildFreeSpace(QStringLiteral("記事上部フリースペース"), memFree1, bSansyo1, chkFreeRdm1));
    column->addWidget(
        BuildFreeSpace(QStringLiteral("記事下部フリースペース"), memFree2, bSansyo2, chkFreeRdm2));
    memFree1->setObjectName(QStringLiteral("memFree1"));
    bSansyo1->setObjectName(QStringLiteral("bSansyo1"));
    chkFreeRdm1->setObjectName(QStringLiteral("chkFreeRdm1"));
    memFree2->setObjectName(QStringLiteral("memFree2"));
    bSansyo2->setObjectName(QStringLiteral("bSansyo2"));
    chkFreeRdm2->setObjectName(QStringLiteral("chkFreeRdm2"));
    chkHTMLMode = CheckBox("chkHTMLMode", QStringLiteral("HTMLモード"));
    column->addWidget(chkHTMLMode);
    column->addWidget(BuildBlogAccounts(), 1);
    column->addWidget(BuildRunControls());
    return page;
}

// PageControl2's tab order is 0 news, then four video sites at 1 to 4, then 5 the report page.
// Both HideTab calls and Dsp_Form's setCurrentIndex(1) depend on this order.
QWidget* TfrmMain::BuildSourcePages() {
    PageControl2 = Named(new QTabWidget, "PageControl2");

    cboNewsG = DropDownList("cboNewsG");
    cboHeadLine = DropDownList("cboHeadLine");
    bGetHead = Button("bGetHead", QStringLiteral("ヘッドライン抽出"));
    auto* news = new QVBoxLayout;
    news->addLayout(Row({new QLabel(QStringLiteral("ニュースジャンル")), cboNewsG, bGetHead}));
    news->addLayout(Row({new QLabel(QStringLiteral("ヘッドライン")), cboHeadLine}));
    TabSheet3 = Page("TabSheet3", news);

    // Each entry holds the object names for one video site, plus addresses of the members to fill.
    // The loop writes the new controls through these addresses, so every site is built by the same
    // code.
    struct Site {
        const char* page;
        const char* caption;
        const char* keyword;
        const char* search;
        const char* hits;
        QWidget** sheet;
        TCBEditEx** edit;
        QPushButton** button;
        QComboBox** combo;
    };
    const Site sites[] = {
        {"TabSheet4", "YouTube", "eMvKWD_Y", "bGetMv_Y", "cboMv_Y", &TabSheet4, &eMvKWD_Y, &bGetMv_Y,
         &cboMv_Y},
        {"TabSheet7", "ﾃﾞｲﾘｰﾓｰｼｮﾝ", "eMvKWD_D", "bGetMv_D", "cboMv_D", &TabSheet7, &eMvKWD_D, &bGetMv_D,
         &cboMv_D},
        {"TabSheet5", "FC2動画", "eMvKWD_F", "bGetMv_F", "cboMv_F", &TabSheet5, &eMvKWD_F, &bGetMv_F,
         &cboMv_F},
        {"TabSheet6", "ニコ動", "eMvKWD_N", "bGetMv_N", "cboMv_N", &TabSheet6, &eMvKWD_N, &bGetMv_N,
         &cboMv_N},
    };
    PageControl2->addTab(TabSheet3, QStringLiteral("ニュース検索"));
    for (const Site& site : sites) {
        *site.edit = Named(new TCBEditEx, site.keyword);
        *site.button = Button(site.search, QStringLiteral("動画検索"));
        *site.combo = DropDownList(site.hits);
        auto* layout = new QVBoxLayout;
        layout->addLayout(Row({new QLabel(QStringLiteral("動画検索キーワード")), *site.edit, *site.button}));
        layout->addLayout(Row({new QLabel(QStringLiteral("検索動画一覧")), *site.combo}));
        *site.sheet = Page(site.page, layout);
        // The captions are plain const char* in UTF-8, including half-width katakana, so they are
        // converted with fromUtf8 rather than written as QStringLiteral.
        PageControl2->addTab(*site.sheet, QString::fromUtf8(site.caption));
    }
    chkMv_YNotDESC = CheckBox("chkMv_YNotDESC", QStringLiteral("動画説明文は抽出しない"));
    // TabSheet4 was given a QVBoxLayout in the loop, so the cast matches, and the check box lands
    // below the YouTube hits list.
    static_cast<QVBoxLayout*>(TabSheet4->layout())->addWidget(chkMv_YNotDESC);

    eEbKWD_MZ = Named(new QLineEdit, "eEbKWD_MZ");
    bEbKWD_MZ = Button("bEbKWD_MZ", QStringLiteral("無料レポート検索"));
    cboEb_MZ = DropDownList("cboEb_MZ");
    // The introducer ID field accepts digits only. It takes focus only on a click, and has input
    // method composition turned off.
    eSyokaiID_MZ = Named(new TCBEditEx, "eSyokaiID_MZ");
    eSyokaiID_MZ->setNumOnly(true);
    eSyokaiID_MZ->setFocusPolicy(Qt::ClickFocus);
    eSyokaiID_MZ->setAttribute(Qt::WA_InputMethodEnabled, false);
    chkEbTanURL_MZ = CheckBox("chkEbTanURL_MZ", QStringLiteral("紹介URLを短縮する"));
    auto* reports = new QVBoxLayout;
    reports->addLayout(Row({new QLabel(QStringLiteral("紹介者ID")), eSyokaiID_MZ, chkEbTanURL_MZ}));
    reports->addLayout(Row({new QLabel(QStringLiteral("無料レポート検索キーワード")), eEbKWD_MZ, bEbKWD_MZ}));
    reports->addLayout(Row({new QLabel(QStringLiteral("検索無料レポート一覧")), cboEb_MZ}));
    TabSheet8 = Page("TabSheet8", reports);
    // The report page is added with an empty caption. It is index 5, one of the two indexes passed
    // to HideTab below.
    PageControl2->addTab(TabSheet8, QString());

    // Indexes 0 and 5 are the news page and the report page. Their controls are still built and
    // stay reachable through their members.
    HideTab(PageControl2, 0);
    HideTab(PageControl2, 5);
    return PageControl2;
}

// memo, list and random are references to the caller's member pointers, so creating the controls
// here sets those members. With setTabChangesFocus, the Tab key moves focus instead of inserting a
// tab character into the memo.
QWidget* TfrmMain::BuildFreeSpace(const QString& caption, QPlainTextEdit*& memo, QPushButton*& list,
                                  QCheckBox*& random) {
    memo = new QPlainTextEdit;
    memo->setMinimumHeight(kMemoHeight);
    NoWordBreakProc(memo);
    memo->setTabChangesFocus(true);
    list = new QPushButton(QStringLiteral("一覧"));
    random = new QCheckBox(QStringLiteral("ランダム"));
    auto* group = new QGroupBox(caption);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(memo, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(list);
    side->addWidget(random);
    side->addStretch(1);
    layout->addLayout(side);
    return group;
}

// The list view gets the group's spare height; the five buttons share one row below it.
QWidget* TfrmMain::BuildBlogAccounts() {
    LvSiteItiran = Named(new QTreeWidget, "LvSiteItiran");
    SetupSiteListView(LvSiteItiran);
    LvSiteItiran->setMinimumHeight(kListHeight);
    bBAdd = Button("bBAdd", QStringLiteral("追加"));
    bBEdit = Button("bBEdit", QStringLiteral("編集"));
    bWatch = Button("bWatch", QStringLiteral("ﾌﾞﾛｸﾞを見る"));
    bLogin = Button("bLogin", QStringLiteral("ﾛｸﾞｲﾝ"));
    bBDel = Button("bBDel", QStringLiteral("削除"));
    auto* group = Named(new QGroupBox(QStringLiteral("ブログアカウント選択")), "GroupBox3");
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(LvSiteItiran, 1);
    layout->addLayout(Row({bBAdd, bBEdit, bWatch, bLogin, bBDel}));
    return group;
}

// eCateWord is editable with NoInsert, so typed text is never added to the list by the combo
// itself. SaveCategoryWords rebuilds that list.
QWidget* TfrmMain::BuildRunControls() {
    cboSelectTID = DropDownList("cboSelectTID");
    eCateWord = Named(new QComboBox, "eCateWord");
    eCateWord->setEditable(true);
    eCateWord->setInsertPolicy(QComboBox::NoInsert);
    chkAuto = CheckBox("chkAuto", QStringLiteral("自動モード"));
    bCchedule = Button("bCchedule", QStringLiteral("自動実行タイムスケジューラ表示"));
    b1 = Button("b1", QStringLiteral("処理開始 (&A)"));
    b2 = Button("b2", QStringLiteral("中断 (&C)"));
    lblIng = Named(new QLabel, "lblIng");
    lblTweetKbn = Named(new QLabel, "lblTweetKbn");
    lblTweetTtl = Named(new ElidedLabel, "lblTweetTtl");

    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(Row({new QLabel(QStringLiteral("ツイッターアカウント選択")), cboSelectTID}));
    column->addLayout(Row({new QLabel(QStringLiteral("ブログカテゴリ")), eCateWord}));
    column->addLayout(Row({chkAuto, bCchedule}));
    column->addLayout(Row({b1, b2}));
    column->addLayout(Row({lblIng, lblTweetKbn, lblTweetTtl}));
    // Items 0 and 1 of the column are the account row and the category row. Stretch on item 1 of
    // each row widens its combo box rather than its label.
    static_cast<QHBoxLayout*>(column->itemAt(0)->layout())->setStretch(1, 1);
    static_cast<QHBoxLayout*>(column->itemAt(1)->layout())->setStretch(1, 1);
    return panel;
}

QWidget* TfrmMain::BuildTwitterPage() {
    LvTIDItiran = Named(new QTreeWidget, "LvTIDItiran");
    SetupTwitterListView(LvTIDItiran);
    bAdd = Button("bAdd", QStringLiteral("追加"));
    bEdit = Button("bEdit", QStringLiteral("編集"));
    bDelete = Button("bDelete", QStringLiteral("削除"));
    auto* layout = new QVBoxLayout;
    layout->addWidget(LvTIDItiran, 1);
    auto* buttons = Row({bAdd, bEdit, bDelete});
    buttons->addStretch(1);
    layout->addLayout(buttons);
    TabSheet2 = Page("TabSheet2", layout);
    return TabSheet2;
}

// The three server fields have no labels. The password field hides its input.
QWidget* TfrmMain::BuildServerPage() {
    eSvNM = Named(new QLineEdit, "eSvNM");
    ePhpURL = Named(new QLineEdit, "ePhpURL");
    ePhpPass = Named(new QLineEdit, "ePhpPass");
    ePhpPass->setEchoMode(QLineEdit::Password);
    auto* layout = new QVBoxLayout;
    layout->addWidget(eSvNM);
    layout->addWidget(ePhpURL);
    layout->addWidget(ePhpPass);
    layout->addStretch(1);
    TabSheet9 = Page("TabSheet9", layout);
    return TabSheet9;
}

// Panel4 holds only the toolbar panel. setStretch(2, 1) lets the URL field, the third item, take
// the toolbar's spare width.
QWidget* TfrmMain::BuildBrowserSide() {
    bBack = ToolButton("bBack", QStringLiteral("←"));
    bGo = ToolButton("bGo", QStringLiteral("→"));
    eURL = Named(new TCBEditEx, "eURL");
    bRef = ToolButton("bRef", QStringLiteral("更新"));
    bStop = ToolButton("bStop", QStringLiteral("中止"));
    Panel5 = Named(new QWidget, "Panel5");
    auto* toolbar = Row({bBack, bGo, eURL, bRef, bStop});
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setStretch(2, 1);
    Panel5->setLayout(toolbar);

    Panel4 = Named(new QWidget, "Panel4");
    auto* column = new QVBoxLayout(Panel4);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Panel5);
    return Panel4;
}
