#pragma once

#include <QDialog>

// Window of the account dialog's own browser, shown while the PIN flow runs.
class TfrmSub2 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub2(QWidget* parent = nullptr);
};

extern TfrmSub2* frmSub2;
