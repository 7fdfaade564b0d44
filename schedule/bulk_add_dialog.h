#pragma once

#include "schedule/schedule_time.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class ScheduleRowsWindow;
class TKAddDrop;
class TRichEditURL;

// Bulk-add dialog: one plain tweet per line of one box, one video row per line of the other, mixed
// at random and given successive due times from a chosen start.
class TfrmSub6 : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSub6(QWidget* parent = nullptr);

    TRichEditURL* reTweet;
    QLabel* lblreTweetCnt;
    TRichEditURL* reMovKwd;
    QLabel* lblreMovKwdCnt;
    QCheckBox* chk_Sel_Y;
    QCheckBox* chk_Sel_D;
    QCheckBox* chk_Sel_F;
    QCheckBox* chk_Sel_N;
    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QComboBox* cboInterval;
    QCheckBox* chkSkipNight;
    QPushButton* bOK;
    QPushButton* bCancel;
    TKAddDrop* KAddDrop1;
    TKAddDrop* KAddDrop2;
    // Never shown; they keep their reset values and add nothing.
    QComboBox* cboNewsCnt;
    TRichEditURL* reRepootKwd;
    QLabel* lblreRepootKwdCnt;
    TKAddDrop* KAddDrop4;

    void Dsp_Form();
    // The schedule window the rows go to (the global one when none is set).
    void SetScheduleWindow(ScheduleRowsWindow* window);
    // Both start pickers to the given time.
    void SetStart(schedule::WallSeconds time);
    schedule::WallSeconds StartTweetDtTmGet() const;

    void bOKClick();
    void bCancelClick();
    void KAddDrop1DropFiles(QWidget* target, const QStringList& dropFiles);
    void KAddDrop2DropFiles(QWidget* target, const QStringList& dropFiles);
    void reTweetChange();
    void reMovKwdChange();

  private:
    void BuildLayout();
    QWidget* BuildBoxes();
    QWidget* BuildOptions();
    void ConnectHandlers();
    void ConnectCounters();
    void DisconnectCounters();
    void DropOn(TRichEditURL* box, QLabel* counter, const QStringList& dropFiles);

    QPointer<ScheduleRowsWindow> scheduleWindow;
};

extern TfrmSub6* frmSub6;
