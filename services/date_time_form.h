#pragma once

#include <QDialog>

// Picker of the due time of one schedule row.
class TfrmDateTime : public QDialog {
    Q_OBJECT

public:
    explicit TfrmDateTime(QWidget* parent = nullptr);
};

extern TfrmDateTime* frmDateTime;
