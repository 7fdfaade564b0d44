#pragma once

#include <QDialog>

// URL-shortening dialog; never shown, its creation keeps .\data\category.lst.
class TfrmSub7 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub7(QWidget* parent = nullptr);
};

extern TfrmSub7* frmSub7;
