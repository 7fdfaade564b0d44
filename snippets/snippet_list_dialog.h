#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

// Free-space list: keeps the snippets (LvItiran is the table in memory, mirrored to
// .\etc\freelist.dat after every change and every closing) and puts the chosen one into the main
// window's focused memo.
class TfrmSub4 : public QDialog {
    Q_OBJECT

  public:
    // Runs FormCreate: the list is loaded from the current (program) folder.
    explicit TfrmSub4(QWidget* parent = nullptr);

    QTreeWidget* LvItiran;
    QPushButton* bBAdd;
    QPushButton* bBEdit;
    QPushButton* bDel;
    QPushButton* bOK;
    QPushButton* bCancel;
    // The window whose focused memo takes the chosen snippet (the main window).
    QWidget* target = nullptr;

    void Dsp_Form();
    void Load_List();
    // Reports a file it could not write; the list in memory stays as it is.
    void Save_List();

    void bBAddClick();
    void bBEditClick();
    void bDelClick();
    void bOKClick();
    void bCancelClick();

    // Every way of closing ends here, so every closing saves.
    void done(int result) override;

  private:
    void FormCreate();
    void FormClose();
};

extern TfrmSub4* frmSub4;
