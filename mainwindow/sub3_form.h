#pragma once

#include <QDialog>

// Blog account dialog: adds or edits one blog account.
class TfrmSub3 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub3(QWidget* parent = nullptr);
};

extern TfrmSub3* frmSub3;
