#pragma once

#include <QDialog>

#include <string>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TCBEditEx;

// HTML mode dialog: shows the built entry for copying by hand and takes the published address back.
class TfrmHTML : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmHTML(QWidget* parent = nullptr);

    QLabel* Label1;
    TCBEditEx* eTitle;
    QGroupBox* GroupBox1;
    QRadioButton* rdoMvSize1;
    QRadioButton* rdoMvSize2;
    QLabel* Label2;
    QPlainTextEdit* memHTML;
    QToolButton* bCopy;
    QLabel* Label3;
    QLabel* Label4;
    TCBEditEx* eURL;
    QToolButton* bClose;

    // Shows Title and Body (Shift-JIS, Body with the size placeholders) modally; Url gets the
    // dialog's address box when it is closed.
    void Post_HTML(const std::string& Title, const std::string& Body, std::string& Url);

    void dsp_form();
    void bCopyClick();
    void bCloseClick();
    void rdoMvSize1Click();
    void rdoMvSize2Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildLayout();
    void ShowTemplate();

    // The entry's HTML as the run built it, placeholders kept; the size buttons expand it anew.
    std::string strTemplate;
};

extern TfrmHTML* frmHTML;
