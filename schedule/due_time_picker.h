#pragma once

#include "schedule/schedule_time.h"

#include <QDialog>

#include <string>

class QDateEdit;
class QPushButton;
class QTimeEdit;

// Picker of the due time of one schedule row, shown modally by the schedule window.
class TfrmDateTime : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmDateTime(QWidget* parent = nullptr);

    QDateEdit* DateTimePicker1;
    QTimeEdit* DateTimePicker2;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton1;

    // Both pickers to now.
    void dsp_form();
    void SetPicked(schedule::WallSeconds time);
    // The picked date "yyyy/mm/dd", a blank and the picked time "hh:nn:ss".
    std::string PickedDueTime() const;

    void SpeedButton2Click();
    void SpeedButton1Click();
};

extern TfrmDateTime* frmDateTime;
