/*
 * Builds and runs the bulk-add dialog: a box of plain tweets and a box of video keywords, site
 * ticks, a start date and time, an interval and a night-skip option. OK turns the boxes into
 * schedule rows and hands them to a schedule window. The constructor lays out the controls, wires
 * the buttons, file drops and counters, then resets everything through Dsp_Form. Each visible
 * box's counter follows its textChanged signal, while a file drop suspends those signals during
 * the append. The report keyword box, its label, counter and drop helper, and the news count box
 * are built but hidden.
 */
#include "schedule/bulk_add_dialog.h"

#include "platform/random_source.h"
#include "schedule/schedule_bulk.h"
#include "schedule/schedule_rows_window.h"
#include "schedule/schedule_widgets.h"
#include "textutil/controls/dropped_text_file.h"
#include "textutil/controls/kdrop.h"
#include "textutil/controls/richediturl.h"
#include "textutil/jstrm.h"
#include "widgets/message_box.h"
#include "widgets/named_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// Global instance pointer; it starts null and nothing in this file sets it.
TfrmSub6* frmSub6 = nullptr;

namespace {

// A named rich-edit box that keeps one entry per line without wrapping, so a long line stays one
// line and scrolls sideways; both scroll bars are always shown.
TRichEditURL* LineBox(const char* name) {
    auto* box = Named(new TRichEditURL, name);
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

// A right-aligned label named for its box, starting at "0".
QLabel* Counter(const char* name) {
    auto* label = Named(new QLabel(QStringLiteral("0")), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void ShowCount(QLabel* counter, qsizetype count) {
    counter->setText(QString::number(count));
    // repaint() draws the new number at once instead of waiting for the event loop.
    counter->repaint();
}

// Counts the box's Shift-JIS lines that are not empty after TrimZ; for example, lines "a", "", "b"
// give 2.
qsizetype NonBlankLineCount(const TRichEditURL* box) {
    qsizetype count = 0;
    for (const std::string& line : schedule::BoxLinesSjis(box))
        count += TrimZ(line).empty() ? 0 : 1;
    return count;
}

} // namespace

// BuildLayout must run first, because the handlers and Dsp_Form use the widgets it creates.
TfrmSub6::TfrmSub6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub6"));
    setWindowTitle(QStringLiteral("お任せ追加"));
    BuildLayout();
    ConnectHandlers();
    Dsp_Form();
}

void TfrmSub6::BuildLayout() {
    bOK = Named(new QPushButton(QStringLiteral("OK")), "bOK");
    bCancel = Named(new QPushButton(QStringLiteral("キャンセル")), "bCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    // The boxes take all extra height (stretch 1), and the OK and Cancel buttons sit right-aligned
    // below the options.
    layout->addWidget(BuildBoxes(), 1);
    layout->addWidget(BuildOptions());
    layout->addLayout(buttons);
    resize(720, 520);
}

// Places three boxes side by side, each with its caption and counter above it; columns 4 and 5
// hold the report box, which is hidden right after it is placed.
QWidget* TfrmSub6::BuildBoxes() {
    auto* boxes = new QWidget(this);
    reTweet = LineBox("reTweet");
    lblreTweetCnt = Counter("lblreTweetCnt");
    reMovKwd = LineBox("reMovKwd");
    lblreMovKwdCnt = Counter("lblreMovKwdCnt");
    reRepootKwd = LineBox("reRepootKwd");
    lblreRepootKwdCnt = Counter("lblreRepootKwdCnt");
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("通常ツイート（1行１ツイート文）")), 0, 0);
    grid->addWidget(lblreTweetCnt, 0, 1);
    grid->addWidget(reTweet, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("動画検索キーワード（1行１ｷｰﾜｰﾄﾞ）")), 0, 2);
    grid->addWidget(lblreMovKwdCnt, 0, 3);
    grid->addWidget(reMovKwd, 1, 2, 1, 2);
    auto* reportLabel = new QLabel(QStringLiteral("無料レポートツイート（1行１ｷｰﾜｰﾄﾞ）"));
    grid->addWidget(reportLabel, 0, 4);
    grid->addWidget(lblreRepootKwdCnt, 0, 5);
    grid->addWidget(reRepootKwd, 1, 4, 1, 2);
    for (QWidget* hidden : {static_cast<QWidget*>(reportLabel), static_cast<QWidget*>(lblreRepootKwdCnt),
                            static_cast<QWidget*>(reRepootKwd)})
        hidden->hide();

    // Each drop helper is bound to one box; ConnectHandlers wires only KAddDrop1 and KAddDrop2 to
    // handlers.
    KAddDrop1 = Named(new TKAddDrop(this), "KAddDrop1");
    KAddDrop1->setControl(reTweet);
    KAddDrop2 = Named(new TKAddDrop(this), "KAddDrop2");
    KAddDrop2->setControl(reMovKwd);
    KAddDrop4 = Named(new TKAddDrop(this), "KAddDrop4");
    KAddDrop4->setControl(reRepootKwd);
    return boxes;
}

// Site ticks go on row 0, the start pickers on row 1, and the interval and night skip on row 2;
// cboNewsCnt gets counts 0 to 50 and is hidden.
QWidget* TfrmSub6::BuildOptions() {
    auto* options = new QWidget(this);
    chk_Sel_Y = Named(new QCheckBox(QStringLiteral("youtube")), "chk_Sel_Y");
    chk_Sel_D = Named(new QCheckBox(QStringLiteral("デイリーモーション")), "chk_Sel_D");
    chk_Sel_F = Named(new QCheckBox(QStringLiteral("FC2動画")), "chk_Sel_F");
    chk_Sel_N = Named(new QCheckBox(QStringLiteral("ニコ動")), "chk_Sel_N");
    DateTimePicker1 = schedule::NewDatePicker(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = schedule::NewTimePicker(QStringLiteral("DateTimePicker2"));
    cboInterval = Named(new QComboBox, "cboInterval");
    schedule::FillIntervalBox(cboInterval);
    chkSkipNight = Named(new QCheckBox(QStringLiteral("夜間ツイートはしない")), "chkSkipNight");
    cboNewsCnt = Named(new QComboBox, "cboNewsCnt");
    cboNewsCnt->addItems({QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("10"),
                          QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40"),
                          QStringLiteral("50")});
    cboNewsCnt->hide();

    auto* grid = new QGridLayout(options);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* sites = new QHBoxLayout;
    for (QWidget* site : {chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N})
        sites->addWidget(site);
    sites->addStretch();
    grid->addLayout(sites, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("開始日付指定")), 1, 0);
    grid->addWidget(DateTimePicker1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("開始時刻指定")), 1, 2);
    grid->addWidget(DateTimePicker2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("デフォルトツイート間隔　約")), 2, 0);
    grid->addWidget(cboInterval, 2, 1);
    grid->addWidget(chkSkipNight, 2, 2, 1, 2);
    grid->addWidget(cboNewsCnt, 3, 0);
    // Column 4 takes the spare width so the pickers keep their natural size.
    grid->setColumnStretch(4, 1);
    return options;
}

void TfrmSub6::ConnectHandlers() {
    connect(bOK, &QPushButton::clicked, this, &TfrmSub6::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub6::bCancelClick);
    connect(KAddDrop1, &TKAddDrop::OnDropFiles, this, &TfrmSub6::KAddDrop1DropFiles);
    connect(KAddDrop2, &TKAddDrop::OnDropFiles, this, &TfrmSub6::KAddDrop2DropFiles);
    ConnectCounters();
}

// DisconnectCounters must name exactly these signals and slots, so a drop can suspend and restore
// the same connections.
void TfrmSub6::ConnectCounters() {
    connect(reTweet, &QTextEdit::textChanged, this, &TfrmSub6::reTweetChange);
    connect(reMovKwd, &QTextEdit::textChanged, this, &TfrmSub6::reMovKwdChange);
}

void TfrmSub6::DisconnectCounters() {
    disconnect(reTweet, &QTextEdit::textChanged, this, &TfrmSub6::reTweetChange);
    disconnect(reMovKwd, &QTextEdit::textChanged, this, &TfrmSub6::reMovKwdChange);
}

// Resets the dialog: both boxes cleared, no site ticked, the default interval, the start at the
// current time, all counters at "0", and night skipping on.
void TfrmSub6::Dsp_Form() {
    cboNewsCnt->setCurrentIndex(0);
    reTweet->clear();
    reMovKwd->clear();
    schedule::SetTickedSites({}, chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N);
    reRepootKwd->clear();
    cboInterval->setCurrentIndex(schedule::kDefaultInterval);
    SetStart(schedule::CurrentWallSeconds());
    for (QLabel* counter : {lblreTweetCnt, lblreMovKwdCnt, lblreRepootKwdCnt})
        counter->setText(QStringLiteral("0"));
    chkSkipNight->setChecked(true);
}

void TfrmSub6::SetScheduleWindow(ScheduleRowsWindow* window) {
    // The window is held in a QPointer, so once it is destroyed it reads as null and bOKClick
    // falls back to ProgramScheduleWindow.
    scheduleWindow = window;
}

void TfrmSub6::SetStart(schedule::WallSeconds time) {
    schedule::SetPickers(DateTimePicker1, DateTimePicker2, time);
}

schedule::WallSeconds TfrmSub6::StartTweetDtTmGet() const {
    return schedule::PickedTime(DateTimePicker1, DateTimePicker2);
}

// Checks the sites, converts both boxes to Shift-JIS lines while noting characters that cannot be
// encoded, appends the built rows as pending, reports any losses, then closes with accept.
void TfrmSub6::bOKClick() {
    // A set window takes precedence over the program's schedule window; with neither, OK does
    // nothing and the dialog stays open.
    ScheduleRowsWindow* window = scheduleWindow ? scheduleWindow.data() : ProgramScheduleWindow();
    if (!window)
        return;
    const schedule::VideoSites sites = schedule::TickedSites(chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N);
    // Keywords with no ticked site are refused before anything is added; tweets alone need no
    // site.
    if (!schedule::BoxLines(reMovKwd).isEmpty() && !sites.Any()) {
        widgets::msgbox::Show(this,
                              {widgets::msgbox::Kind::Information, QGuiApplication::applicationDisplayName(),
                               QStringLiteral("動画サイトが選択されていません.")});
        return;
    }
    // One encoder collects the losses of both boxes, each labelled with its field name, for the
    // single report after the add.
    appdata::FieldEncoder fields;
    const schedule::BulkAddInput input{
        schedule::BoxLinesSjis(reTweet, fields, QStringLiteral("通常ツイート")),
        schedule::BoxLinesSjis(reMovKwd, fields, QStringLiteral("動画検索キーワード")),
        sites,
        cboInterval->currentIndex(),
        chkSkipNight->isChecked(),
        StartTweetDtTmGet()};
    // The shared generator is reseeded inside BuildBulkRows.
    window->AddPendingRows(schedule::BuildBulkRows(input, platform::SharedRandom()));
    // The report comes after AddPendingRows, so lost characters never stop rows from being added.
    appdata::ReportLostCharacters(this, windowTitle(), fields);
    accept();
}

void TfrmSub6::bCancelClick() {
    reject();
}

// Appends the lines of a dropped text file to a box; nothing happens when ReadDroppedTextFile
// returns no value.
void TfrmSub6::DropOn(TRichEditURL* box, QLabel* counter, const QStringList& dropFiles) {
    const std::optional<std::vector<std::string>> lines = ReadDroppedTextFile(dropFiles);
    if (!lines)
        return;
    // While the lines are appended, textChanged does not recount; the counter is set once
    // afterwards from BoxLines, blank lines included.
    DisconnectCounters();
    schedule::AppendBoxLines(box, *lines);
    ConnectCounters();
    ShowCount(counter, schedule::BoxLines(box).size());
}

void TfrmSub6::KAddDrop1DropFiles(QWidget*, const QStringList& dropFiles) {
    DropOn(reTweet, lblreTweetCnt, dropFiles);
}

void TfrmSub6::KAddDrop2DropFiles(QWidget*, const QStringList& dropFiles) {
    DropOn(reMovKwd, lblreMovKwdCnt, dropFiles);
}

// Every edit recounts the whole box.
void TfrmSub6::reTweetChange() {
    ShowCount(lblreTweetCnt, NonBlankLineCount(reTweet));
}

void TfrmSub6::reMovKwdChange() {
    ShowCount(lblreMovKwdCnt, NonBlankLineCount(reMovKwd));
}
