// The schedule window's controls and their places.
#include "schedule/schedule_window.h"

#include "schedule/schedule_widgets.h"
#include "textutil/controls/richediturl.h"
#include "widgets/named_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Adds the widgets left to right in the given order, then a stretch, so they keep their natural
// widths and stay packed at the left when the row is wider.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

// The tab pages are built before they are added as tabs; the tab widget fills the window above a
// bottom row, where a leading stretch pushes the close button to the right edge, and the window
// opens at 720 by 560.
void TfrmSub5::BuildLayout() {
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    TabSheet1 = BuildPendingPage();
    TabSheet2 = BuildSentPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("未発言ツイート"));
    PageControl1->addTab(TabSheet2, QStringLiteral("発言済ツイート"));
    bCancel = Named(new QPushButton(QStringLiteral("閉じる"), this), "bCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(bCancel);
    layout->addLayout(bottom);
    resize(720, 560);
}

// rdo2 and rdo4 are created and placed in the first row but hidden, so only rdo1 and rdo3 are
// offered, and the four site check boxes share the second row with rdo3. Once the layout makes the
// group box their parent, the radio buttons are exclusive among themselves.
QWidget* TfrmSub5::BuildModeBox() {
    GroupBox1 = Named(new QGroupBox(QStringLiteral("モード")), "GroupBox1");
    rdo1 = Named(new QRadioButton(QStringLiteral("通常ツイート")), "rdo1");
    rdo2 = Named(new QRadioButton(QStringLiteral("ニュースツイート")), "rdo2");
    rdo3 = Named(new QRadioButton(QStringLiteral("動画ツイート")), "rdo3");
    rdo4 = Named(new QRadioButton(QStringLiteral("無料レポートツイート")), "rdo4");
    rdo2->hide();
    rdo4->hide();
    chk_Sel_Y = Named(new QCheckBox(QStringLiteral("youtube")), "chk_Sel_Y");
    chk_Sel_D = Named(new QCheckBox(QStringLiteral("デイリーモーション")), "chk_Sel_D");
    chk_Sel_F = Named(new QCheckBox(QStringLiteral("FC2動画")), "chk_Sel_F");
    chk_Sel_N = Named(new QCheckBox(QStringLiteral("ニコ動")), "chk_Sel_N");
    auto* box = new QVBoxLayout(GroupBox1);
    box->addLayout(Row({rdo1, rdo2, rdo4}));
    box->addLayout(Row({rdo3, chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N}));
    return GroupBox1;
}

// All four label and input pairs go into the same two grid cells, the label in row 0 and the input
// in row 1, so they overlap and the pair that is not hidden is the one seen; the empty row 2 takes
// stretch factor 1, and zero margins keep the area flush with the page's other rows.
QWidget* TfrmSub5::BuildInputArea() {
    auto* area = new QWidget;
    lblAdd = Named(new QLabel(QStringLiteral("1行１ツイート")), "lblAdd");
    reAdd = Named(new TRichEditURL, "reAdd");
    // With no wrapping, each typed line stays on one visual line, and both scroll bars are always
    // shown.
    reAdd->setLineWrapMode(QTextEdit::NoWrap);
    reAdd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reAdd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblKwd = Named(new QLabel(QStringLiteral("動画検索キーワード")), "lblKwd");
    eKwd = Named(new QLineEdit, "eKwd");
    lblNewsG = Named(new QLabel(QStringLiteral("ニュースジャンル")), "lblNewsG");
    cboNewsG = Named(new QComboBox, "cboNewsG");
    lblRepootKwd = Named(new QLabel(QStringLiteral("無料レポート検索キーワード")), "lblRepootKwd");
    eRepootKwd = Named(new QLineEdit, "eRepootKwd");
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    const std::pair<QWidget*, QWidget*> inputs[] = {
        {lblAdd, reAdd}, {lblKwd, eKwd}, {lblNewsG, cboNewsG}, {lblRepootKwd, eRepootKwd}};
    for (const auto& [label, input] : inputs) {
        grid->addWidget(label, 0, 0);
        grid->addWidget(input, 1, 0);
    }
    grid->setRowStretch(2, 1);
    return area;
}

// From top to bottom: the mode box, the interval row, the input area, the add buttons, the pending
// list and its buttons; the input area has stretch 1 and the list 2, so the list gets twice the
// input area's share of extra height.
QWidget* TfrmSub5::BuildPendingPage() {
    auto* page = new QWidget;
    cboInterval = Named(new QComboBox, "cboInterval");
    schedule::FillIntervalBox(cboInterval);
    chkSkipNight = Named(new QCheckBox(QStringLiteral("夜間ツイートはしない")), "chkSkipNight");
    bAdd = Named(new QPushButton(QStringLiteral("▼追加")), "bAdd");
    bAddAuto = Named(new QPushButton(QStringLiteral("▼お任せ追加")), "bAddAuto");
    LvBefore = schedule::NewScheduleListView(QStringLiteral("LvBefore"), page);
    bDel = Named(new QPushButton(QStringLiteral("行削除")), "bDel");
    bCLS = Named(new QPushButton(QStringLiteral("クリア")), "bCLS");
    bLogCLS = Named(new QPushButton(QStringLiteral("ログ初期化")), "bLogCLS");
    bDatetime = Named(new QPushButton(QStringLiteral("発言日時指定")), "bDatetime");

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(BuildModeBox());
    layout->addLayout(
        Row({new QLabel(QStringLiteral("デフォルトツイート間隔　約")), cboInterval, chkSkipNight}));
    layout->addWidget(BuildInputArea(), 1);
    layout->addLayout(Row({bAdd, bAddAuto}));
    layout->addWidget(LvBefore, 2);
    layout->addLayout(Row({bDel, bCLS, bLogCLS, bDatetime}));
    return page;
}

QWidget* TfrmSub5::BuildSentPage() {
    auto* page = new QWidget;
    LvAfter = schedule::NewScheduleListView(QStringLiteral("LvAfter"), page);
    // The sent list is set apart by a grey base colour, 224 in each of red, green and blue.
    QPalette grey = LvAfter->palette();
    grey.setColor(QPalette::Base, QColor(0xe0, 0xe0, 0xe0));
    LvAfter->setPalette(grey);
    bCLS2 = Named(new QPushButton(QStringLiteral("クリア")), "bCLS2");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(LvAfter, 1);
    layout->addLayout(Row({bCLS2}));
    return page;
}
