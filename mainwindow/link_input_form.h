#pragma once

#include <QDialog>

// Picker of a link address for the snippet editor.
class TfrmLinkInput : public QDialog {
    Q_OBJECT

public:
    explicit TfrmLinkInput(QWidget* parent = nullptr);
};

extern TfrmLinkInput* frmLinkInput;
