#pragma once

#include "appdata/field_encoder.h"
#include "snippets/snippet_tags.h"

#include <QDialog>

class QColorDialog;
class QPlainTextEdit;
class QPushButton;
class TCBEditEx;

// Free-space snippet editor with its tag buttons and preview; opened by the list dialog, which sets
// intMode (1 = add, 2 = edit the row at the list's item index) and the window title.
class TfrmSub12 : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmSub12(QWidget* parent = nullptr);

    TCBEditEx* eTitle;
    QPlainTextEdit* memFree;
    QPushButton* bStrong;
    QPushButton* bEm;
    QPushButton* bU;
    QPushButton* bS;
    QPushButton* bCenter;
    QPushButton* bH3;
    QPushButton* bH4;
    QPushButton* bH5;
    QPushButton* bMarker;
    QPushButton* bFonSize;
    QPushButton* bFontColor;
    QPushButton* bLink;
    QPushButton* bImgURL;
    QPushButton* bbBR;
    QPushButton* bPrev;
    QPushButton* bOK;
    QPushButton* bCancel;
    // The colour dialog, made when first asked for: it draws its colour pictures as it is built.
    QColorDialog* ColorDialog1();

    int intMode = 0;

    void Dsp_Form();
    void bOKClick();
    void bCancelClick();
    void bPrevClick();
    void bFonSizeClick();
    void bFontColorClick();
    void bLinkClick();
    void bImgURLClick();

  private:
    QPushButton* TagButton(const QString& caption, const char* name);
    QWidget* BuildTagBar();
    void ConnectWrap(QPushButton* button, snippets::WrapTag tag);
    QPlainTextEdit* ActiveMemo() const;
    // Writes the row into the list; what its file cannot hold is noted in `fields`.
    bool StoreRow(appdata::FieldEncoder& fields);
    void ShowMessage(const QString& text);

    QColorDialog* colorDialog = nullptr;
};

extern TfrmSub12* frmSub12;
