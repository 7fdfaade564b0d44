#pragma once

#include <QDialog>

// Bulk-add dialog of the schedule window.
class TfrmSub6 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub6(QWidget* parent = nullptr);
};

extern TfrmSub6* frmSub6;
