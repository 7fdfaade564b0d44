#pragma once

// The OK and Cancel buttons of a small dialog (bOK, bCancel), side by side in a row of their own.

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace widgets {

struct OkCancelRow {
    QPushButton* ok;
    QPushButton* cancel;
    QHBoxLayout* row;
};

OkCancelRow MakeOkCancelRow(QWidget* dialog);

} // namespace widgets
