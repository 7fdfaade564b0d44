/*
 * Runs the schedule window for one account: the pending and sent lists shown in two tree views,
 * plus controls that add tweet lines or a video-search row, delete or clear rows, change a due
 * time and clear the posted log. The views are the working copy of the lists. Each edit changes a
 * view, and SaveList then writes both lists through SaveScheduleFiles. Rows filed as sent wait in
 * movedToSent until the sent file saves. Settings are read into the controls when the window is
 * created and written when it closes. Edits are refused while editing is switched off, no account
 * is set, or a list's file is kept after a failed read, and UpdateRowControls shows the same state
 * on the buttons.
 */
#include "schedule/schedule_window.h"

#include "accounts/account_tweet_folder.h"
#include "appdata/file_failures.h"
#include "appdata/kept_file_lock.h"
#include "appdata/program_files.h"
#include "appdata/text_lines.h"
#include "platform/codepage932.h"
#include "platform/ini_file.h"
#include "platform/process_start.h"
#include "platform/random_source.h"
#include "schedule/bulk_add_dialog.h"
#include "schedule/due_time_picker.h"
#include "schedule/schedule_order.h"
#include "schedule/schedule_posted_log.h"
#include "schedule/schedule_sent.h"
#include "schedule/schedule_settings.h"
#include "schedule/schedule_widgets.h"
#include "sources/news_list.h"
#include "textutil/controls/richediturl.h"
#include "widgets/message_box.h"
#include "widgets/show_modal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabWidget>
#include <QTreeWidget>

// Starts null. ProgramScheduleWindow returns it as the base type.
TfrmSub5* frmSub5 = nullptr;

ScheduleRowsWindow* ProgramScheduleWindow() {
    return frmSub5;
}

namespace files = appdata::files;
using schedule::ScheduleRow;

namespace {

// Collects the due-time texts in list order, in the form NextDueTime and LatestPendingTime take
// them.
std::vector<std::string> DueTimesOf(const std::vector<ScheduleRow>& rows) {
    std::vector<std::string> times;
    for (const ScheduleRow& row : rows)
        times.push_back(row.DueTime);
    return times;
}

} // namespace

TfrmSub5::TfrmSub5(QWidget* parent) : ScheduleRowsWindow(parent) {
    setObjectName(QStringLiteral("frmSub5"));
    setWindowTitle(QStringLiteral("タイムスケジューラ"));
    // The widgets must exist before their handlers are connected. FormCreate runs last, so the
    // radio toggle it causes already reaches rdo1Click.
    BuildLayout();
    ConnectHandlers();
    FormCreate();
}

TfrmSub5::~TfrmSub5() = default;

void TfrmSub5::ConnectHandlers() {
    // toggled fires both for the button turned on and for the one turned off, so only the "on"
    // edge runs the handler.
    connect(rdo1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdo1Click();
    });
    connect(rdo3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rdo3Click();
    });
    connect(bAdd, &QPushButton::clicked, this, &TfrmSub5::bAddClick);
    connect(bAddAuto, &QPushButton::clicked, this, &TfrmSub5::bAddAutoClick);
    connect(bDel, &QPushButton::clicked, this, &TfrmSub5::bDelClick);
    connect(bCLS, &QPushButton::clicked, this, &TfrmSub5::bCLSClick);
    connect(bCLS2, &QPushButton::clicked, this, &TfrmSub5::bCLS2Click);
    connect(bDatetime, &QPushButton::clicked, this, &TfrmSub5::bDatetimeClick);
    connect(bLogCLS, &QPushButton::clicked, this, &TfrmSub5::bLogCLSClick);
    connect(LvAfter, &QTreeWidget::itemDoubleClicked, this, &TfrmSub5::LvAfterDblClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub5::bCancelClick);
}

void TfrmSub5::FormCreate() {
    // dsp_form resets every control first, then Read_ini applies the stored settings, then the
    // genres fill the box dsp_form emptied. The kept-file locks are applied last.
    dsp_form();
    Read_ini();
    LoadNewsGenres();
    LockKeptFiles();
}

void TfrmSub5::LockKeptFiles() {
    appdata::LockForKeptFile(files::kConfigIni,
                             {cboInterval, chkSkipNight, chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N});
    appdata::LockForKeptFile(files::kPostedLog, {bLogCLS});
}

void TfrmSub5::LoadNewsGenres() {
    // An unreadable genre file gives an empty list and an empty box; no error is raised here.
    slNewsG = appdata::LoadLinesFile(files::kNewsList).value_or(appdata::StringList{});
    for (const std::string& line : slNewsG)
        cboNewsG->addItem(platform::SjisToQString(sources::NewsComboItem(line)));
    if (cboNewsG->count() > 0)
        cboNewsG->setCurrentIndex(0);
}

void TfrmSub5::dsp_form() {
    // With automatic mode off, bCancelClick writes the lists when the window closes.
    flgAutoRun = false;
    PageControl1->setCurrentIndex(0);
    cboInterval->setCurrentIndex(schedule::kDefaultInterval);
    chkSkipNight->setChecked(false);
    rdo1->setChecked(true);
    ShowInputs(lblAdd, reAdd);
    cboNewsG->clear();
    eKwd->clear();
    eRepootKwd->clear();
    // A default-built VideoSites ticks only YouTube.
    schedule::SetTickedSites({}, chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N);
    reAdd->clear();
    LvBefore->clear();
    LvAfter->clear();
    UpdateRowControls();
}

void TfrmSub5::Read_ini() {
    const schedule::SchedulerSettings s =
        schedule::ReadSchedulerSettings(platform::IniFile(files::kConfigIni));
    // ReadSchedulerSettings has already forced the interval into the table's range 0..6.
    cboInterval->setCurrentIndex(s.interval);
    chkSkipNight->setChecked(s.skipNight);
    schedule::SetTickedSites(s.sites, chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N);
}

void TfrmSub5::Save_ini() {
    platform::IniFile ini(files::kConfigIni);
    // The current index is passed on as it is. WriteSchedulerSettings turns -1 (nothing chosen)
    // into the default before writing.
    const schedule::SchedulerSettings s{cboInterval->currentIndex(), chkSkipNight->isChecked(),
                                        schedule::TickedSites(chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N)};
    // The result goes into saveRound. Report then shows what the round has collected, including
    // list failures that an earlier WriteLists noted.
    saveRound.Check(files::kConfigIni, schedule::WriteSchedulerSettings(ini, s));
    saveRound.Report(this, windowTitle());
}

void TfrmSub5::LoadList(std::string_view account) {
    // Rows held back belong to the lists being replaced, so they are dropped before another
    // account's lists are loaded.
    movedToSent.clear();
    const schedule::ScheduleLists lists = schedule::LoadScheduleFiles(files::kTweet, account);
    schedule::FillScheduleList(LvBefore, lists.pending);
    schedule::FillScheduleList(LvAfter, lists.sent);
    // The locks are applied again after loading, because reading the files decides which of them
    // are kept.
    LockKeptFiles();
    UpdateRowControls();
    appdata::ReportUnreadableFiles(this, windowTitle());
}

bool TfrmSub5::SaveList(std::string_view account) {
    const bool saved = WriteLists(account);
    saveRound.Report(this, windowTitle());
    // movedToSent is non-empty only when the sent file failed to save, because WriteLists clears
    // it on success.
    if (!movedToSent.empty())
        ShowError(appdata::SaveFailureText({schedule::SentFile(files::kTweet, account)}) +
                  QStringLiteral("\n送信済みにした行は次のファイルに残します: ") +
                  appdata::FileDisplayName(schedule::PendingFile(files::kTweet, account)));
    return saved;
}

bool TfrmSub5::WriteLists(std::string_view account) {
    const schedule::SaveResult result =
        schedule::SaveScheduleFiles(files::kTweet, account, {PendingRows(), SentRows()}, movedToSent);
    const std::filesystem::path sentFile = schedule::SentFile(files::kTweet, account);
    // The sent file counts as saved only when it is not among the failed files, and only then are
    // the held rows released.
    const bool sentSaved = std::ranges::find(result.failedFiles, sentFile) == result.failedFiles.end();
    if (sentSaved)
        movedToSent.clear();
    for (const std::filesystem::path& file : result.failedFiles) {
        // A sent file that keeps rows back is told by SaveList together with where they stay.
        if (file != sentFile || movedToSent.empty())
            saveRound.Check(file, false);
    }
    return result.ok;
}

void TfrmSub5::LvBefore_Sort() {
    // Sorts a copy, refills the view from it and saves, so every sort writes the files.
    std::vector<ScheduleRow> rows = PendingRows();
    schedule::SortPendingRows(rows);
    schedule::FillScheduleList(LvBefore, rows);
    SaveList(strTID);
}

schedule::WallSeconds TfrmSub5::DefTweetDtTmGet() const {
    // Reads the view on each call. In AddTweetLines each row just appended is therefore the latest
    // time for the next line, and each line gets its own random step.
    return schedule::NextDueTime(DueTimesOf(PendingRows()), cboInterval->currentIndex(),
                                 chkSkipNight->isChecked(), schedule::CurrentWallSeconds(),
                                 platform::SharedRandom());
}

schedule::WallSeconds TfrmSub5::MaxTweetDtTmGet() const {
    // With an empty list or an unreadable latest time, the bulk add starts at the current time.
    return schedule::LatestPendingTime(DueTimesOf(PendingRows())).value_or(schedule::CurrentWallSeconds());
}

void TfrmSub5::ShowInputs(QWidget* label, QWidget* input) {
    for (QWidget* widget :
         {static_cast<QWidget*>(lblAdd), static_cast<QWidget*>(reAdd), static_cast<QWidget*>(lblKwd),
          static_cast<QWidget*>(eKwd), static_cast<QWidget*>(lblNewsG), static_cast<QWidget*>(cboNewsG),
          static_cast<QWidget*>(lblRepootKwd), static_cast<QWidget*>(eRepootKwd)}) {
        // Of the four label and input pairs, only the given pair stays visible.
        widget->setVisible(widget == label || widget == input);
    }
}

void TfrmSub5::rdo1Click() {
    ShowInputs(lblAdd, reAdd);
    reAdd->clear();
}

void TfrmSub5::rdo3Click() {
    ShowInputs(lblKwd, eKwd);
}

void TfrmSub5::bAddClick() {
    if (!CanEditPending())
        return;
    // A refused video row returns before saving. A tweet add always saves, even when every line
    // was blank, and so does a click with neither radio button on.
    if (rdo1->isChecked())
        AddTweetLines();
    else if (rdo3->isChecked() && !AddVideoRow())
        return;
    SaveList(strTID);
}

void TfrmSub5::AddTweetLines() {
    for (const std::string& line :
         schedule::BoxLinesSjis(reAdd, saveRound.Fields(), QStringLiteral("ツイート文"))) {
        if (appdata::IsBlankLine(line))
            continue;
        AppendPendingRow(
            {schedule::CleanScheduleField(line), "", schedule::FormatDueTime(DefTweetDtTmGet())});
    }
    // The box is emptied even when some of its lines were skipped.
    reAdd->clear();
}

bool TfrmSub5::AddVideoRow() {
    // This conversion is used only to test for a blank keyword. The stored keyword is encoded
    // separately below, through the field encoder.
    const std::string keyword = platform::QStringToSjis(eKwd->text());
    if (appdata::IsBlankLine(keyword)) {
        ShowMessage(QStringLiteral("動画検索キーワードを入力して下さい."));
        return false;
    }
    const auto tags =
        schedule::TickedVideoTags(schedule::TickedSites(chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N));
    if (tags.empty()) {
        ShowMessage(QStringLiteral("動画サイトが選択されていません."));
        return false;
    }
    const schedule::WallSeconds due = DefTweetDtTmGet();
    platform::RandomSource& random = platform::SharedRandom();
    random.Randomize();
    // Example: with YouTube and niconico ticked, tags holds two entries and Random(2) picks index
    // 0 or 1.
    const auto tag = tags[static_cast<std::size_t>(random.Random(static_cast<int>(tags.size())))];
    const std::string stored = saveRound.Fields().Encode(eKwd->text(), QStringLiteral("動画検索キーワード"));
    // The row's caption is the picked site tag, and the keyword goes in the second column.
    AppendPendingRow({std::string(tag), schedule::CleanScheduleField(stored), schedule::FormatDueTime(due)});
    return true;
}

void TfrmSub5::bAddAutoClick() {
    if (!CanEditPending() || !frmSub6)
        return;
    // The dialog is reset first, then given this window, the ticked sites, the interval and a
    // start at the latest pending time. It therefore opens with this window's current choices.
    frmSub6->Dsp_Form();
    frmSub6->SetScheduleWindow(this);
    schedule::SetTickedSites(schedule::TickedSites(chk_Sel_Y, chk_Sel_D, chk_Sel_F, chk_Sel_N),
                             frmSub6->chk_Sel_Y, frmSub6->chk_Sel_D, frmSub6->chk_Sel_F, frmSub6->chk_Sel_N);
    frmSub6->cboInterval->setCurrentIndex(cboInterval->currentIndex());
    frmSub6->SetStart(MaxTweetDtTmGet());
    widgets::ShowModal(*frmSub6);
}

void TfrmSub5::bDelClick() {
    if (!CanEditPending())
        return;
    // Deleting the items removes them from the view, and the save then writes the rows that
    // remain.
    qDeleteAll(LvBefore->selectedItems());
    SaveList(strTID);
}

void TfrmSub5::bCLSClick() {
    if (!CanEditPending())
        return;
    LvBefore->clear();
    SaveList(strTID);
}

void TfrmSub5::bCLS2Click() {
    // Only the sent file's state matters here, so a kept pending file does not block clearing the
    // sent list.
    if (!CanEditSent())
        return;
    LvAfter->clear();
    SaveList(strTID);
}

void TfrmSub5::bDatetimeClick() {
    QTreeWidgetItem* item = schedule::FirstSelectedItem(LvBefore);
    if (!CanEditPending() || !item || !frmDateTime)
        return;
    // When the due text is empty, the picker keeps its previous value. When it does not read as a
    // time, the picker shows the current time.
    const std::string due = Trim(schedule::ScheduleRowOf(item).DueTime);
    if (!due.empty())
        frmDateTime->SetPicked(schedule::ReadDueTime(due).value_or(schedule::CurrentWallSeconds()));
    // Cancelling leaves the row unchanged, but the lists are saved either way.
    if (widgets::ShowModal(*frmDateTime) == QDialog::Accepted)
        schedule::SetRowDueTime(item, frmDateTime->PickedDueTime());
    SaveList(strTID);
}

void TfrmSub5::bLogCLSClick() {
    // With no posted log, or an empty one, nothing is asked and nothing is written.
    if (!postedLog || postedLog->empty())
        return;
    const widgets::msgbox::Message question{widgets::msgbox::Kind::Question,
                                            QGuiApplication::applicationDisplayName(),
                                            QStringLiteral("全てのブログの投稿済情報をクリアします.")};
    if (!widgets::msgbox::Show(this, question))
        return;
    if (!schedule::ClearPostedLog(*postedLog, files::kPostedLog))
        ShowError(appdata::SaveFailureText({files::kPostedLog}));
}

void TfrmSub5::LvAfterDblClick() {
    // Uses the first selected row, not the item that the signal passes.
    const QTreeWidgetItem* item = schedule::FirstSelectedItem(LvAfter);
    if (!item)
        return;
    const std::string caption = schedule::ScheduleRowOf(item).Caption;
    // Only a caption that is wholly one web address is opened; any other caption does nothing.
    if (schedule::IsSingleWebAddress(caption))
        platform::OpenAddressInBrowser(caption);
}

void TfrmSub5::bCancelClick() {
    // Save_ini reports the lists' failures together with its own: one box for the closing.
    if (!flgAutoRun)
        WriteLists(strTID);
    // In automatic mode the lists are not written here. The settings are saved and the window
    // closes either way.
    Save_ini();
    close();
}

std::vector<QWidget*> TfrmSub5::EditingControls() const {
    // The input boxes and GroupBox1 are switched together with the buttons. UpdateRowControls then
    // narrows down the row buttons.
    return {GroupBox1, cboInterval, chkSkipNight, reAdd,   cboNewsG,  eKwd, bAdd,
            bAddAuto,  bDel,        bCLS,         bLogCLS, bDatetime, bCLS2};
}

void TfrmSub5::SetEditingControlsEnabled(bool enabled) {
    // The flag is stored first, because UpdateRowControls reads it through CanEditRows.
    editingEnabled = enabled;
    for (QWidget* control : EditingControls())
        control->setEnabled(enabled);
    UpdateRowControls();
}

bool TfrmSub5::HasAccount() const {
    // A name that trims to nothing counts as no account. Then no list can be edited and no file is
    // reported as kept.
    return !TrimmedUserName(strTID).empty();
}

// Why the account's list of the file cannot be changed in this session: the file could not be read and
// is kept as it is; "" otherwise.
QString TfrmSub5::KeptListReason(const std::filesystem::path& file) const {
    return HasAccount() ? appdata::KeptFileReason(file) : QString();
}

QString TfrmSub5::KeptListsReason() const {
    const QString pending = KeptListReason(schedule::PendingFile(files::kTweet, strTID));
    // The pending file's reason comes first. The sent file's reason is given only when the pending
    // file has none.
    return pending.isEmpty() ? KeptListReason(schedule::SentFile(files::kTweet, strTID)) : pending;
}

bool TfrmSub5::CanEditRows() const {
    return editingEnabled && HasAccount();
}

bool TfrmSub5::CanEditPending() const {
    // Each list is checked against its own file, so a kept file blocks edits to its own list only.
    return CanEditRows() && KeptListReason(schedule::PendingFile(files::kTweet, strTID)).isEmpty();
}

bool TfrmSub5::CanEditSent() const {
    return CanEditRows() && KeptListReason(schedule::SentFile(files::kTweet, strTID)).isEmpty();
}

void TfrmSub5::UpdateRowControls() {
    const QString pendingKept = KeptListReason(schedule::PendingFile(files::kTweet, strTID));
    for (QWidget* control : {bAdd, bAddAuto, bDel, bCLS, bDatetime}) {
        // The kept reason becomes the tooltip, and an empty reason clears it.
        control->setEnabled(CanEditRows() && pendingKept.isEmpty());
        control->setToolTip(pendingKept);
    }
    const QString sentKept = KeptListReason(schedule::SentFile(files::kTweet, strTID));
    bCLS2->setEnabled(CanEditRows() && sentKept.isEmpty());
    bCLS2->setToolTip(sentKept);
}

std::vector<ScheduleRow> TfrmSub5::PendingRows() const {
    // The view itself holds the pending list; this reads it afresh on each call.
    return schedule::ScheduleRowsOf(LvBefore);
}

std::vector<ScheduleRow> TfrmSub5::SentRows() const {
    return schedule::ScheduleRowsOf(LvAfter);
}

void TfrmSub5::AppendPendingRow(const ScheduleRow& row) {
    schedule::AppendScheduleRow(LvBefore, row);
}

void TfrmSub5::AddPendingRows(const std::vector<ScheduleRow>& rows) {
    for (const ScheduleRow& row : rows)
        AppendPendingRow(row);
    // The sort also saves, so a bulk add writes the files once, after all its rows are appended.
    LvBefore_Sort();
}

bool TfrmSub5::checkPostTime(int index) const {
    // topLevelItem returns null for an index out of range, which counts as not due.
    const QTreeWidgetItem* item = LvBefore->topLevelItem(index);
    return item && schedule::IsDue(schedule::ScheduleRowOf(item).DueTime, schedule::CurrentWallSeconds());
}

int TfrmSub5::FirstDueRow() const {
    const auto index = schedule::FirstDueRow(PendingRows(), schedule::CurrentWallSeconds());
    // -1 stands for no due row.
    return index ? static_cast<int>(*index) : -1;
}

void TfrmSub5::FileRowAsSent(int pendingIndex, const std::string& sentCaption) {
    // The index is checked against the view, which has as many rows as the copy below, so the
    // index into lists.pending is in range.
    if (pendingIndex < 0 || pendingIndex >= LvBefore->topLevelItemCount())
        return;
    schedule::ScheduleLists lists{PendingRows(), SentRows()};
    // The row is recorded before the move, with its pending caption. It stays held until the sent
    // file saves.
    movedToSent.push_back(lists.pending[static_cast<std::size_t>(pendingIndex)]);
    schedule::MoveRowToSent(lists, static_cast<std::size_t>(pendingIndex), sentCaption);
    schedule::FillScheduleList(LvBefore, lists.pending);
    schedule::FillScheduleList(LvAfter, lists.sent);
    SaveList(strTID);
}

void TfrmSub5::PutOffRow(int pendingIndex, schedule::WallSeconds due) {
    std::vector<ScheduleRow> rows = PendingRows();
    if (pendingIndex < 0 || static_cast<std::size_t>(pendingIndex) >= rows.size())
        return;
    // Only the due text changes. The row keeps its place and the list is not sorted again.
    rows[static_cast<std::size_t>(pendingIndex)].DueTime = schedule::FormatDueTime(due);
    schedule::FillScheduleList(LvBefore, rows);
    SaveList(strTID);
}

void TfrmSub5::ShowMessage(const QString& text) {
    widgets::msgbox::Show(
        this, {widgets::msgbox::Kind::Information, QGuiApplication::applicationDisplayName(), text});
}

void TfrmSub5::ShowError(const QString& text) {
    widgets::msgbox::Show(this,
                          {widgets::msgbox::Kind::Error, QGuiApplication::applicationDisplayName(), text});
}
