#pragma once

#include <QDialog>

// Picker of a font size for the snippet editor.
class TfrmFontSize : public QDialog {
    Q_OBJECT

public:
    explicit TfrmFontSize(QWidget* parent = nullptr);
};

extern TfrmFontSize* frmFontSize;
