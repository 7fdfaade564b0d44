#pragma once

#include "accounts/account_dialog_ports.h"
#include "accounts/blog_account_rules.h"
#include "appdata/field_encoder.h"
#include "widgets/show_modal.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TCBEditEx;

// Blog account dialog: adds or edits one blog account and writes it into the blog list.
class TfrmSub3 : public QDialog, public BlogAccountDialogPort {
    Q_OBJECT

  public:
    explicit TfrmSub3(QWidget* parent = nullptr);

    // The list the OK button writes into (the main window's LvSiteItiran).
    void SetSiteList(QTreeWidget* list) { LvSiteItiran = list; }

    void SetMode(int mode) override { intMode = mode; }
    void SetTitle(const QString& title) override { setWindowTitle(title); }
    void dsp_form() override;
    QStringList KindCaptions() const override;
    void SetFields(const BlogDialogFields& fields) override;
    void checkBlogId() override;
    void ShowModal() override { widgets::ShowModal(*this); }

    QComboBox* cboBlogSyu;
    TCBEditEx* eBlogTitle;
    TCBEditEx* eBlogURL;
    TCBEditEx* eLoginID;
    TCBEditEx* ePass;
    TCBEditEx* eBlogID;
    TCBEditEx* eBikou;
    QLabel* lblBlogID;
    QCheckBox* chkCmtEnable;
    QCheckBox* chkTBEnable;
    QRadioButton* rdoMvSize1;
    QRadioButton* rdoMvSize2;
    QPushButton* bOK;
    QPushButton* bCancel;

    void bOKClick();
    void bCancelClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildLayout();
    // The row as typed; what its file cannot hold is noted in `fields`.
    SiteRow EnteredRow(appdata::FieldEncoder& fields) const;
    QWidget* FieldWidget(BlogEntryField field) const;

    QTreeWidget* LvSiteItiran = nullptr;
    int intMode = 0;
};

extern TfrmSub3* frmSub3;
