#pragma once

#include <QDialog>

// Free-space snippet editor with its tag buttons and preview.
class TfrmSub12 : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSub12(QWidget* parent = nullptr);
};

extern TfrmSub12* frmSub12;
