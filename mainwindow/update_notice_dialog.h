#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// Notice shown once at the first start after an update.
class TfrmUpdateDLg : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmUpdateDLg(QWidget* parent = nullptr);

    QPlainTextEdit* memMsg;
    QPushButton* bOK;

    void bOKClick();
};

extern TfrmUpdateDLg* frmUpdateDLg;
