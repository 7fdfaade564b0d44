#pragma once

#include <QDialog>

// HTML mode dialog: shows the built entry and takes the published address back.
class TfrmHTML : public QDialog {
    Q_OBJECT

public:
    explicit TfrmHTML(QWidget* parent = nullptr);
};

extern TfrmHTML* frmHTML;
