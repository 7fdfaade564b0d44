#pragma once

#include <QDialog>

class QComboBox;

// URL-shortening dialog; never shown (its only opener is a hidden tool button that does nothing).
// Its creation at program start keeps .\data\category.lst.
class TfrmSub7 : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSub7(QWidget* parent = nullptr);

    // The shortening categories, from .\data\category.lst.
    QComboBox* cboCategory;

  private:
    void FormCreate();
};

extern TfrmSub7* frmSub7;
