/*
 * Implements the free-space list dialog. Construction loads the rows from the list file into
 * LvItiran and passes the add, edit and delete buttons to LockForKeptFile. Each add, edit or
 * delete saves the whole table back, and so does every closing through done. Adding and editing go
 * through the shared editor frmSub12, which writes into LvItiran itself. Selecting replaces the
 * text of the target window's focused plain-text memo with the chosen snippet.
 */
#include "snippets/snippet_list_dialog.h"

#include "appdata/file_failures.h"
#include "appdata/kept_file_lock.h"
#include "platform/codepage932.h"
#include "snippets/snippet_editor.h"
#include "snippets/snippet_list_file.h"
#include "snippets/snippet_list_view.h"
#include "textutil/controls/cbeditex.h"
#include "textutil/toolstd.h"
#include "widgets/message_box.h"
#include "widgets/named_widget.h"
#include "widgets/show_modal.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSub4* frmSub4 = nullptr;

using namespace snippets;

namespace {

// A snippet's text as the memos hold it: its CR LF breaks as the memo's line breaks.
QString MemoTextOf(const FreeSpaceRow& row) {
    // SnippetDataToText gives Shift-JIS text with CR LF breaks; these become LF before the text is
    // converted for the memo.
    return platform::SjisToQString(ReplaceAll(SnippetDataToText(row.data), "\r\n", "\n"));
}

} // namespace

TfrmSub4::TfrmSub4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub4"));
    setWindowTitle(QStringLiteral("フリースペース一覧"));

    LvItiran = new QTreeWidget(this);
    LvItiran->setObjectName(QStringLiteral("LvItiran"));
    SetupFreeSpaceListView(LvItiran);
    bBAdd = Named(new QPushButton(QStringLiteral("追加"), this), "bBAdd");
    bBEdit = Named(new QPushButton(QStringLiteral("編集"), this), "bBEdit");
    bDel = Named(new QPushButton(QStringLiteral("削除"), this), "bDel");
    bOK = Named(new QPushButton(QStringLiteral("選択"), this), "bOK");
    bCancel = Named(new QPushButton(QStringLiteral("キャンセル"), this), "bCancel");

    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(bBAdd);
    listButtons->addWidget(bBEdit);
    listButtons->addWidget(bDel);
    listButtons->addStretch();
    listButtons->addWidget(bOK);
    listButtons->addWidget(bCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LvItiran, 1);
    layout->addLayout(listButtons);
    resize(600, 400);

    connect(bBAdd, &QPushButton::clicked, this, &TfrmSub4::bBAddClick);
    connect(bBEdit, &QPushButton::clicked, this, &TfrmSub4::bBEditClick);
    connect(bDel, &QPushButton::clicked, this, &TfrmSub4::bDelClick);
    connect(bOK, &QPushButton::clicked, this, &TfrmSub4::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TfrmSub4::bCancelClick);
    FormCreate();
}

void TfrmSub4::FormCreate() {
    Dsp_Form();
    Load_List();
}

void TfrmSub4::Dsp_Form() {
    LvItiran->clear();
}

void TfrmSub4::Load_List() {
    // Cleared again so a reload replaces the rows instead of adding to them.
    LvItiran->clear();
    for (const FreeSpaceRow& row : LoadFreeList(kFreeListFile))
        AppendFreeSpaceRow(LvItiran, row);
    appdata::LockForKeptFile(kFreeListFile, {bBAdd, bBEdit, bDel});
    appdata::ReportUnreadableFiles(this, windowTitle());
}

void TfrmSub4::Save_List() {
    appdata::SaveRound round;
    // The round records whether writing this one file succeeded and reports a failure afterwards.
    round.Check(kFreeListFile, SaveFreeList(kFreeListFile, FreeSpaceRowsOf(LvItiran)));
    round.Report(this, windowTitle());
}

void TfrmSub4::done(int result) {
    FormClose();
    // Saving before the base done writes the file while the dialog is still open, on accept,
    // reject and close alike.
    QDialog::done(result);
}

void TfrmSub4::FormClose() {
    Save_List();
}

void TfrmSub4::bBAddClick() {
    frmSub12->intMode = 1;
    frmSub12->setWindowTitle(QStringLiteral("フリースペース新規追加"));
    frmSub12->Dsp_Form();
    frmSub12->eTitle->setFocus(Qt::OtherFocusReason);
    widgets::ShowModal(*frmSub12);
    Save_List();
}

void TfrmSub4::bBEditClick() {
    const int index = FreeSpaceItemIndex(LvItiran);
    if (index < 0)
        return;
    // The row is copied out before the editor opens, so the editor is filled from the stored data
    // and not from what it showed last.
    const FreeSpaceRow row = FreeSpaceRowOf(LvItiran->topLevelItem(index));
    frmSub12->intMode = 2;
    frmSub12->setWindowTitle(QStringLiteral("フリースペース修正"));
    frmSub12->Dsp_Form();
    frmSub12->eTitle->setFocus(Qt::OtherFocusReason);
    frmSub12->eTitle->setText(platform::SjisToQString(row.name));
    frmSub12->memFree->setPlainText(MemoTextOf(row));
    widgets::ShowModal(*frmSub12);
    Save_List();
}

void TfrmSub4::bDelClick() {
    // Deleting a QTreeWidgetItem removes it from the tree; every selected row goes, and then the
    // table is saved once.
    for (QTreeWidgetItem* item : LvItiran->selectedItems())
        delete item;
    Save_List();
}

void TfrmSub4::bOKClick() {
    const int index = FreeSpaceItemIndex(LvItiran);
    if (index < 0) {
        widgets::msgbox::Tell(*this, QStringLiteral("選択されていません."));
        return;
    }
    // Nothing is inserted, and the dialog stays open, when no target is set or its focused widget
    // is not a plain-text memo.
    auto* memo = target != nullptr ? qobject_cast<QPlainTextEdit*>(target->focusWidget()) : nullptr;
    if (memo == nullptr)
        return;
    memo->setPlainText(MemoTextOf(FreeSpaceRowOf(LvItiran->topLevelItem(index))));
    close();
}

void TfrmSub4::bCancelClick() {
    close();
}
