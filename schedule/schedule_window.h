#pragma once

#include "appdata/file_failures.h"
#include "appdata/text_lines.h"
#include "schedule/schedule_files.h"
#include "schedule/schedule_rows_window.h"
#include "schedule/schedule_time.h"

#include <QDialog>

#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TRichEditURL;

// The schedule window: the pending and sent rows of one Twitter account, mirrored by "A.txt" and
// "B.txt" in the account's folder under ".\tweet" and saved after every change.
class TfrmSub5 : public ScheduleRowsWindow {
    Q_OBJECT

  public:
    explicit TfrmSub5(QWidget* parent = nullptr);
    ~TfrmSub5() override;

    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QGroupBox* GroupBox1;
    QRadioButton* rdo1;
    QRadioButton* rdo2;
    QRadioButton* rdo3;
    QRadioButton* rdo4;
    QCheckBox* chk_Sel_Y;
    QCheckBox* chk_Sel_D;
    QCheckBox* chk_Sel_F;
    QCheckBox* chk_Sel_N;
    QComboBox* cboInterval;
    QCheckBox* chkSkipNight;
    QLabel* lblAdd;
    TRichEditURL* reAdd;
    QLabel* lblKwd;
    QLineEdit* eKwd;
    QLabel* lblNewsG;
    QComboBox* cboNewsG;
    QLabel* lblRepootKwd;
    QLineEdit* eRepootKwd;
    QPushButton* bAdd;
    QPushButton* bAddAuto;
    QTreeWidget* LvBefore;
    QPushButton* bDel;
    QPushButton* bCLS;
    QPushButton* bLogCLS;
    QPushButton* bDatetime;
    QTreeWidget* LvAfter;
    QPushButton* bCLS2;
    QPushButton* bCancel;

    // The account whose rows the lists hold; every save goes to it.
    std::string strTID;
    // True exactly while the automatic mode runs.
    bool flgAutoRun = false;
    appdata::StringList slNewsG;
    // The main window's posted log, which bLogCLS empties; none while there is no main window.
    appdata::StringList* postedLog = nullptr;

    void LoadList(std::string_view account);
    // False (after telling the user) when a file could not be written.
    bool SaveList(std::string_view account);
    void LvBefore_Sort();
    schedule::WallSeconds DefTweetDtTmGet() const;
    schedule::WallSeconds MaxTweetDtTmGet() const;
    void Read_ini();
    void Save_ini();
    void dsp_form();

    void rdo1Click();
    void rdo3Click();
    void bAddClick();
    void bAddAutoClick();
    void bDelClick();
    void bCLSClick();
    void bCLS2Click();
    void bDatetimeClick();
    void bLogCLSClick();
    void LvAfterDblClick();
    void bCancelClick();

    // The thirteen editing controls that the automatic mode's run lock disables.
    std::vector<QWidget*> EditingControls() const;
    // Enables or disables them; the controls that add, change or delete rows stay disabled while no
    // account is set, since nothing could be saved.
    void SetEditingControlsEnabled(bool enabled);

    // What the automatic mode works with.
    // Why the rows of the account cannot be filed as sent in this session: one of its schedule files was
    // kept unwritten when the lists were last read; "" when both can be written.
    QString KeptListsReason() const;
    std::vector<schedule::ScheduleRow> PendingRows() const;
    std::vector<schedule::ScheduleRow> SentRows() const;
    void AppendPendingRow(const schedule::ScheduleRow& row);
    void AddPendingRows(const std::vector<schedule::ScheduleRow>& rows) override;
    // True when the pending row's time has come.
    bool checkPostTime(int index) const;
    // The first due pending row in list order, -1 when none is due.
    int FirstDueRow() const;
    // Moves the pending row to the end of the sent list under the given caption and saves both files.
    void FileRowAsSent(int pendingIndex, const std::string& sentCaption);
    // Gives the pending row a new due time, in its place, and saves both files.
    void PutOffRow(int pendingIndex, schedule::WallSeconds due);

  private:
    void BuildLayout();
    QWidget* BuildPendingPage();
    QWidget* BuildSentPage();
    QWidget* BuildModeBox();
    QWidget* BuildInputArea();
    void ConnectHandlers();
    void FormCreate();
    void LoadNewsGenres();
    void ShowInputs(QWidget* label, QWidget* input);
    void AddTweetLines();
    bool AddVideoRow();
    void ShowMessage(const QString& text);
    void ShowError(const QString& text);
    bool HasAccount() const;
    QString KeptListReason(const std::filesystem::path& file) const;
    bool CanEditRows() const;
    // The pending list (A.txt) and the sent list (B.txt) each also need their file to have been read.
    bool CanEditPending() const;
    bool CanEditSent() const;
    void UpdateRowControls();
    // The controls of config.ini and posted.log refuse edits when the start kept the file unwritten.
    void LockKeptFiles();
    // Writes both list files; failures wait in saveRound for the caller's report.
    bool WriteLists(std::string_view account);

    bool editingEnabled = true;
    appdata::SaveRound saveRound;
    // Rows filed as sent, as they were pending, that the sent file has not taken yet: the pending file
    // keeps them meanwhile.
    std::vector<schedule::ScheduleRow> movedToSent;
};

extern TfrmSub5* frmSub5;
