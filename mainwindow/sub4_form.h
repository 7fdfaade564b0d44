#pragma once

#include <QDialog>

// Free-space list: puts a snippet into the main window's focused memo.
class TfrmSub4 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub4(QWidget* parent = nullptr);
};

extern TfrmSub4* frmSub4;
