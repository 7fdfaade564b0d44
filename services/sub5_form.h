#pragma once

#include <QDialog>

// Schedule window of one Twitter account.
class TfrmSub5 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub5(QWidget* parent = nullptr);
};

extern TfrmSub5* frmSub5;
