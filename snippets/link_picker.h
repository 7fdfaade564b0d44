#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// Picker of a link address for the snippet editor.
class TfrmLinkInput : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmLinkInput(QWidget* parent = nullptr);

    QLineEdit* eURL;
    QCheckBox* chkBetuWin;
    QPushButton* bOK;
    QPushButton* bCancel;

    // Cleared by OK; set by キャンセル and by every other way of closing (title bar, Escape), so
    // only OK inserts a link.
    bool flgCancel = false;

    void bOKClick();
    void bCancelClick();
    void reject() override;
};

extern TfrmLinkInput* frmLinkInput;
