#pragma once

#include "snippets/snippet_tags.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TCBEditEx;
class TUpDownButtons;

// Picker of an image address for the snippet editor; keeps the values left by its last use.
class TfrmSub13 : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSub13(QWidget* parent = nullptr);

    QLineEdit* ePicURL;
    QLineEdit* eALT;
    QGroupBox* GroupBox1;
    QRadioButton* rdo1;
    QRadioButton* rdo2;
    TCBEditEx* eWidth;
    TCBEditEx* eHeight;
    TUpDownButtons* udWidth;
    TUpDownButtons* udHeight;
    QComboBox* cboPicMode1;
    QPushButton* bOK;
    QPushButton* bCancel;

    // Set by OK only; the caller clears it before showing the picker.
    bool flgOK = false;

    // Closes with flgOK set when the address is usable, else asks for one and stays open.
    void bOKClick();
    void bCancelClick();

    // The image as the picker's controls describe it (address trimmed).
    snippets::ImageSpec Image() const;
};

extern TfrmSub13* frmSub13;
