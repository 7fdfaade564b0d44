#pragma once

#include <QDialog>

// Picker of an image address for the snippet editor.
class TfrmSub13 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub13(QWidget* parent = nullptr);
};

extern TfrmSub13* frmSub13;
