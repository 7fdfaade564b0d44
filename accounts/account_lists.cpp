/*
 * Ties the two account list views to their files under the etc folder and runs the list buttons.
 * The list views hold the data. Loading fills them from the file, and every add, edit or delete
 * writes the whole list back. After each Twitter change, and after loading the Twitter list, the
 * account combo is rebuilt. Failures and unreadable secrets go out only through the Notices
 * callbacks.
 */
#include "accounts/account_lists.h"

#include "accounts/account_dialog_ports.h"
#include "accounts/account_file_format.h"
#include "accounts/account_list_view.h"
#include "appdata/file_failures.h"
#include "appdata/program_files.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>

namespace {

template <typename Row> bool AnyUnreadable(const std::vector<Row>& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const Row& row) { return HasUnreadableSecret(row); });
}

void DeleteSelectedRow(QTreeWidget* list) {
    // Deleting the item removes it from its list. With no selection the pointer is null and
    // nothing happens.
    delete SelectedRow(list);
}

} // namespace

AccountLists::AccountLists(Widgets widgets, std::filesystem::path etcFolder,
                           platform::SecretProtector& protector, Notices notices)
    : widgets(widgets), etcFolder(std::move(etcFolder)), protector(protector), notices(std::move(notices)) {}

std::filesystem::path AccountLists::SiteListFile() const {
    return etcFolder / appdata::files::kBlogListName;
}
std::filesystem::path AccountLists::TwitterListFile() const {
    return etcFolder / appdata::files::kTwitterListName;
}

void AccountLists::LoadSiteList() {
    const std::vector<SiteRow> rows = ReadSiteListFile(SiteListFile(), protector);
    ShowSiteRows(widgets.LvSiteItiran, rows);
    // Rows with unreadable secrets are shown with the secret blank, and only the first such load
    // sends a warning.
    if (AnyUnreadable(rows))
        ReportUnreadableSecrets();
}

bool AccountLists::SaveSiteList() {
    return ReportSave(SiteListFile(), WriteSiteList());
}

bool AccountLists::WriteSiteList() {
    return WriteSiteListFile(SiteListFile(), SiteRowsOf(widgets.LvSiteItiran), protector);
}

void AccountLists::Load_TList() {
    const std::vector<TIDRow> rows = ReadTwitterListFile(TwitterListFile(), protector);
    ShowTIDRows(widgets.LvTIDItiran, rows);
    if (AnyUnreadable(rows))
        ReportUnreadableSecrets();
    // The combo is rebuilt from the freshly loaded list, so its items follow the file's rows.
    TAccCmbDouki();
}

bool AccountLists::Save_TList() {
    return ReportSave(TwitterListFile(), WriteTList());
}

bool AccountLists::WriteTList() {
    return WriteTwitterListFile(TwitterListFile(), TIDRowsOf(widgets.LvTIDItiran), protector);
}

void AccountLists::TAccCmbDouki() {
    ::TAccCmbDouki(widgets.LvTIDItiran, widgets.cboSelectTID);
}

void AccountLists::bAddClick(TwitterAccountDialogPort& frmSUB1) {
    frmSUB1.SetMode(1);
    frmSUB1.SetTitle(QStringLiteral("追加"));
    frmSUB1.Dsp_Form();
    frmSUB1.SetTokenBoxesReadOnly(true);
    frmSUB1.ShowModal();
    // The list is saved and the combo rebuilt after every dialog close, whatever the dialog did.
    Save_TList();
    TAccCmbDouki();
}

void AccountLists::bEditClick(TwitterAccountDialogPort& frmSUB1) {
    const QTreeWidgetItem* selected = SelectedRow(widgets.LvTIDItiran);
    // Without a selected row the dialog is not opened and nothing is saved.
    if (!selected)
        return;
    frmSUB1.SetMode(2);
    frmSUB1.SetTitle(QStringLiteral("編集中"));
    frmSUB1.SetFields(TIDRowOf(selected));
    // The token boxes are editable when editing and read-only when adding.
    frmSUB1.SetTokenBoxesReadOnly(false);
    frmSUB1.ShowModal();
    Save_TList();
    TAccCmbDouki();
}

void AccountLists::bDeleteClick() {
    DeleteSelectedRow(widgets.LvTIDItiran);
    Save_TList();
    TAccCmbDouki();
}

void AccountLists::bBAddClick(BlogAccountDialogPort& frmSub3) {
    frmSub3.SetMode(1);
    frmSub3.SetTitle(QStringLiteral("ブログ新規追加"));
    frmSub3.dsp_form();
    frmSub3.ShowModal();
    SaveSiteList();
}

void AccountLists::bBEditClick(BlogAccountDialogPort& frmSub3) {
    const QTreeWidgetItem* selected = SelectedRow(widgets.LvSiteItiran);
    if (!selected)
        return;
    frmSub3.SetMode(2);
    frmSub3.SetTitle(QStringLiteral("ブログ修正"));
    frmSub3.SetFields(BlogDialogFieldsFor(SiteRowOf(selected), frmSub3.KindCaptions()));
    frmSub3.checkBlogId();
    frmSub3.ShowModal();
    SaveSiteList();
}

void AccountLists::bBDelClick() {
    DeleteSelectedRow(widgets.LvSiteItiran);
    SaveSiteList();
}

void AccountLists::ReportUnreadableSecrets() {
    // warnedUnreadable limits the warning to one per AccountLists object, counting both lists.
    if (warnedUnreadable)
        return;
    warnedUnreadable = true;
    if (notices.warning)
        notices.warning(QStringLiteral("保存されているパスワードまたはトークンの一部を読み取れませんでした。"
                                       "該当欄は空欄で表示され、ファイルには元の値が残ります。"));
}

bool AccountLists::ReportSave(const std::filesystem::path& file, bool saved) {
    appdata::SaveRound round;
    // The failure text is built from the SaveRound's failed files, and nothing is sent when no
    // error callback is set.
    round.Check(file, saved);
    if (!round.FailedFiles().empty() && notices.error)
        notices.error(appdata::SaveFailureText(round.FailedFiles()));
    return saved;
}

void bSansyoClick(QWidget* memFree, const std::function<void()>& showFreeSpaceList) {
    memFree->setFocus(Qt::OtherFocusReason);
    showFreeSpaceList();
}
