#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// Picker of a font size for the snippet editor; keeps the size chosen last.
class TfrmFontSize : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmFontSize(QWidget* parent = nullptr);

    QComboBox* cboFontSize;
    QPushButton* bOK;
    QPushButton* bCancel;

    // Set by OK only; the caller clears it before showing the picker.
    bool flgOK = false;

    void bOKClick();
    void bCancelClick();
};

extern TfrmFontSize* frmFontSize;
