/*
 * Keeps the two account tables inside QTreeWidget items, one column per row field. A column table
 * pairs each caption with a member pointer. The same table drives setup, writing a row into an
 * item and reading it back, so column index and field stay matched. Each cell holds the field's
 * raw bytes under kValueRole and, for secrets, the unreadable stored form under kUnreadableRole.
 * The visible text is decoded or masked.
 */
#include "accounts/account_list_view.h"

#include "platform/codepage932.h"
#include "widgets/plain_header_view.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <array>

namespace {

// These are the roles under which a cell keeps the field's bytes and a secret's unreadable stored
// form. The visible text is never read back.
constexpr int kValueRole = Qt::UserRole;
constexpr int kUnreadableRole = Qt::UserRole + 1;

template <typename Row> struct Column {
    const char16_t* caption;
    std::string Row::*field;
    std::string Row::*unreadable; // secrets only
};

// Array position is the column index that RowOf and ShowRow both use. Reordering entries therefore
// reorders the columns without mixing up fields.
const std::array<Column<SiteRow>, 10> kSiteColumns{{
    {u"種類", &SiteRow::kind, nullptr},
    {u"ブログタイトル", &SiteRow::title, nullptr},
    {u"ブログURL", &SiteRow::blogUrl, nullptr},
    {u"ログインID", &SiteRow::loginId, nullptr},
    {u"パスワード", &SiteRow::password, &SiteRow::unreadablePassword},
    {u"ブログID", &SiteRow::blogId, nullptr},
    {u"CMT", &SiteRow::comments, nullptr},
    {u"TB", &SiteRow::trackbacks, nullptr},
    {u"備考", &SiteRow::note, nullptr},
    {u"動画サイズ", &SiteRow::videoSize, nullptr},
}};

const std::array<Column<TIDRow>, 5> kTwitterColumns{{
    {u"ユーザー名", &TIDRow::userName, nullptr},
    {u"パスワード", &TIDRow::password, &TIDRow::unreadablePassword},
    {u"アクセストークン", &TIDRow::accessToken, &TIDRow::unreadableAccessToken},
    {u"アクセストークンシークレット", &TIDRow::tokenSecret, &TIDRow::unreadableTokenSecret},
    {u"備考", &TIDRow::note, nullptr},
}};

QByteArray Bytes(const std::string& s) {
    // The explicit size keeps every byte, including any zero byte at which a C-string constructor
    // would stop.
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

std::string CellBytes(const QTreeWidgetItem* item, int column, int role) {
    // A cell with no data under the role gives an empty string, which is why a cell set by text
    // alone reads as empty.
    return item->data(column, role).toByteArray().toStdString();
}

template <typename Row, size_t N>
void SetupList(QTreeWidget* list, const std::array<Column<Row>, N>& columns) {
    QStringList captions;
    for (const Column<Row>& column : columns)
        captions.append(QString::fromUtf16(column.caption));
    PlainHeaderView::Install(list);
    list->setColumnCount(static_cast<int>(N));
    list->setHeaderLabels(captions);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(false);
}

template <typename Row, size_t N>
Row RowOf(const QTreeWidgetItem* item, const std::array<Column<Row>, N>& columns) {
    Row row;
    for (int c = 0; c < static_cast<int>(N); ++c) {
        const Column<Row>& column = columns[c];
        // Each field comes from its column's stored bytes, never from the shown text, so masked
        // secrets read back whole.
        row.*column.field = CellBytes(item, c, kValueRole);
        if (column.unreadable)
            row.*column.unreadable = CellBytes(item, c, kUnreadableRole);
    }
    return row;
}

template <typename Row, size_t N>
void ShowRow(QTreeWidgetItem* item, const Row& row, const std::array<Column<Row>, N>& columns) {
    for (int c = 0; c < static_cast<int>(N); ++c) {
        const Column<Row>& column = columns[c];
        const std::string& value = row.*column.field;
        item->setData(c, kValueRole, Bytes(value));
        if (column.unreadable) {
            item->setData(c, kUnreadableRole, Bytes(row.*column.unreadable));
            // A secret's cell shows only the mask. An empty value shows nothing even when an
            // unreadable stored form sits in the cell.
            item->setText(c, MaskedSecret(value));
        } else {
            item->setText(c, platform::SjisToQString(value));
        }
    }
}

template <typename Row, size_t N>
QTreeWidgetItem* AppendRow(QTreeWidget* list, const Row& row, const std::array<Column<Row>, N>& columns) {
    // With the list as parent, the item becomes its last top-level row and is owned by the list.
    auto* item = new QTreeWidgetItem(list);
    ShowRow(item, row, columns);
    return item;
}

template <typename Row, size_t N>
void ShowRows(QTreeWidget* list, const std::vector<Row>& rows, const std::array<Column<Row>, N>& columns) {
    list->clear();
    for (const Row& row : rows)
        AppendRow(list, row, columns);
}

template <typename Row, size_t N>
void KeepUnreadableWhereEmpty(const QTreeWidgetItem* item, Row& edited,
                              const std::array<Column<Row>, N>& columns) {
    for (int c = 0; c < static_cast<int>(N); ++c) {
        const Column<Row>& column = columns[c];
        // Only secrets left empty take the cell's stored form. A non-empty value is protected anew
        // on save, so its unreadable field does not matter there.
        if (column.unreadable && (edited.*column.field).empty())
            edited.*column.unreadable = CellBytes(item, c, kUnreadableRole);
    }
}

template <typename Row, typename Read> std::vector<Row> RowsOf(const QTreeWidget* list, Read read) {
    std::vector<Row> rows;
    rows.reserve(static_cast<size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back(read(list->topLevelItem(i)));
    return rows;
}

} // namespace

void SetupSiteListView(QTreeWidget* list) {
    SetupList(list, kSiteColumns);
}
void SetupTwitterListView(QTreeWidget* list) {
    SetupList(list, kTwitterColumns);
}

QString MaskedSecret(const std::string& value) {
    // An empty value stays empty, so a blank secret shows as blank.
    return value.empty() ? QString() : QStringLiteral("********");
}

SiteRow SiteRowOf(const QTreeWidgetItem* item) {
    return RowOf(item, kSiteColumns);
}
void ShowSiteRow(QTreeWidgetItem* item, const SiteRow& row) {
    ShowRow(item, row, kSiteColumns);
}

QTreeWidgetItem* AppendSiteRow(QTreeWidget* list, const SiteRow& row) {
    return AppendRow(list, row, kSiteColumns);
}

std::vector<SiteRow> SiteRowsOf(const QTreeWidget* list) {
    return RowsOf<SiteRow>(list, SiteRowOf);
}

void ShowSiteRows(QTreeWidget* list, const std::vector<SiteRow>& rows) {
    ShowRows(list, rows, kSiteColumns);
}

TIDRow TIDRowOf(const QTreeWidgetItem* item) {
    return RowOf(item, kTwitterColumns);
}
void ShowTIDRow(QTreeWidgetItem* item, const TIDRow& row) {
    ShowRow(item, row, kTwitterColumns);
}

QTreeWidgetItem* AppendTIDRow(QTreeWidget* list, const TIDRow& row) {
    return AppendRow(list, row, kTwitterColumns);
}

std::vector<TIDRow> TIDRowsOf(const QTreeWidget* list) {
    return RowsOf<TIDRow>(list, TIDRowOf);
}

void ShowTIDRows(QTreeWidget* list, const std::vector<TIDRow>& rows) {
    ShowRows(list, rows, kTwitterColumns);
}

void WriteEditedSiteRow(QTreeWidgetItem* item, SiteRow edited) {
    // This must run before ShowSiteRow, which overwrites the cell's stored unreadable form with
    // the edited row's.
    KeepUnreadableWhereEmpty(item, edited, kSiteColumns);
    ShowSiteRow(item, edited);
}

void WriteEditedTIDRow(QTreeWidgetItem* item, TIDRow edited) {
    KeepUnreadableWhereEmpty(item, edited, kTwitterColumns);
    ShowTIDRow(item, edited);
}

void TAccCmbDouki(const QTreeWidget* LvTIDItiran, QComboBox* cboSelectTID) {
    // The blocker keeps the clear and the refill from sending index-change signals.
    const QSignalBlocker quiet(cboSelectTID);
    const int old = cboSelectTID->currentIndex();
    cboSelectTID->clear();
    for (int i = 0; i < LvTIDItiran->topLevelItemCount(); ++i)
        cboSelectTID->addItem(LvTIDItiran->topLevelItem(i)->text(0));
    const int n = cboSelectTID->count();
    // Example: index 2 with 3 items stays 2; with 2 items it becomes 0, and with none it becomes
    // -1. Index 0 also falls to the else branch and stays 0.
    if (old >= 1 && old <= n - 1)
        cboSelectTID->setCurrentIndex(old);
    else
        cboSelectTID->setCurrentIndex(n > 0 ? 0 : -1);
}

QTreeWidgetItem* SelectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // With the single selection that SetupList sets, the first selected item is the selected row.
    return selected.isEmpty() ? nullptr : selected.first();
}
