#pragma once

// The part of the schedule window that the bulk-add dialog works with, so that neither window needs
// the other's header.

#include "schedule/schedule_row.h"

#include <QDialog>

#include <vector>

class ScheduleRowsWindow : public QDialog {
    Q_OBJECT

  public:
    using QDialog::QDialog;

    // Appends the rows to the pending list and sorts it by due time.
    virtual void AddPendingRows(const std::vector<schedule::ScheduleRow>& rows) = 0;
};

// The program's schedule window (frmSub5); null while there is none.
ScheduleRowsWindow* ProgramScheduleWindow();
