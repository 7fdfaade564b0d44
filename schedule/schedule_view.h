#pragma once

class QComboBox;
class QTabWidget;
class QWidget;

// What the schedule window's side of the main window uses of it: the account box and its page.
struct ScheduleView {
    QWidget& window;
    QTabWidget* PageControl1;
    QComboBox* cboSelectTID;
};
