#pragma once

#include <QDialog>

// Twitter account dialog: adds or edits one account and fetches its access token.
class TfrmSUB1 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSUB1(QWidget* parent = nullptr);
};

extern TfrmSUB1* frmSUB1;
