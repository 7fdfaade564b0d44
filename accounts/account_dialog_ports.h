#pragma once

#include "accounts/account_rows.h"

#include <QString>
#include <QStringList>

// What the list buttons of the main window do with the two account dialogs. The dialogs implement
// these (or an adapter does); the dialogs write the edited row into the list themselves.

// The Twitter account dialog, frmSUB1.
class TwitterAccountDialogPort {
  public:
    virtual ~TwitterAccountDialogPort() = default;
    virtual void SetMode(int mode) = 0; // 1 add, 2 edit
    virtual void SetTitle(const QString& title) = 0;
    virtual void Dsp_Form() = 0;
    // eID, ePASS, eAT, eATS and eBIKOU from the row's five fields.
    virtual void SetFields(const TIDRow& row) = 0;
    virtual void SetTokenBoxesReadOnly(bool readOnly) = 0;
    virtual void ShowModal() = 0;
};

// What the blog account dialog shows for a row that is edited.
struct BlogDialogFields {
    int kindIndex = 0;       // item of the kind list
    SiteRow row;             // eBlogTitle, eBlogURL, eLoginID, ePass, eBlogID and eBikou from its fields
    bool comments = false;   // chkCmtEnable
    bool trackbacks = false; // chkTBEnable
    bool largeVideo = true;  // rdoMvSize1 ("大"), else rdoMvSize2
    bool operator==(const BlogDialogFields&) const = default;
};

// The blog account dialog, frmSub3.
class BlogAccountDialogPort {
  public:
    virtual ~BlogAccountDialogPort() = default;
    virtual void SetMode(int mode) = 0; // 1 add, 2 edit
    virtual void SetTitle(const QString& title) = 0;
    virtual void dsp_form() = 0;
    virtual QStringList KindCaptions() const = 0;
    virtual void SetFields(const BlogDialogFields& fields) = 0;
    virtual void checkBlogId() = 0;
    virtual void ShowModal() = 0;
};

// The dialog's view of a row: the kind list's first item whose text equals the row's kind (both
// trimmed), else the first item; switches on when non-blank; the large size when the size is "大".
BlogDialogFields BlogDialogFieldsFor(const SiteRow& row, const QStringList& kindCaptions);
