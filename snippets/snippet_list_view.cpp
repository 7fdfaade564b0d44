/*
 * Sets up the free-space table on a QTreeWidget and moves rows between it and FreeSpaceRow values.
 * Each cell holds two things: text converted from Shift-JIS for display, and the field's raw bytes
 * under a user role. Rows are always read back from those bytes, never from the text, so a row
 * survives a show-and-read round trip byte for byte. A delegate draws the cell grid, and the
 * palette keeps the selection visible without focus.
 */
#include "snippets/snippet_list_view.h"

#include "platform/codepage932.h"
#include "widgets/plain_header_view.h"

#include <QByteArray>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace snippets {

namespace {

// Role that holds a cell's raw bytes beside its display text; CellBytes reads only this role.
constexpr int kBytesRole = Qt::UserRole;

void ShowCell(QTreeWidgetItem* item, int column, const std::string& bytes) {
    item->setText(column, platform::SjisToQString(bytes));
    // The explicit size keeps embedded zero bytes and does not depend on a terminator.
    item->setData(column, kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string CellBytes(const QTreeWidgetItem* item, int column) {
    // A cell never set through ShowCell has no value in this role and reads as an empty string.
    return item->data(column, kBytesRole).toByteArray().toStdString();
}

// A thin grey frame round every cell. Drawn here rather than by a style sheet, whose first use costs
// every window's start a style of its own.
class CellFrameDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The default painting goes first so that the frame lies on top of the cell's background
        // and selection.
        QStyledItemDelegate::paint(painter, option, index);
        // The pen change is undone before returning, so later painting through the same painter
        // keeps its own pen.
        painter->save();
        painter->setPen(QColor(0xd0, 0xd0, 0xd0));
        // With a one-pixel pen, drawRect covers one pixel beyond the width and height, so
        // shrinking by one keeps the frame inside the cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

} // namespace

void SetupFreeSpaceListView(QTreeWidget* list) {
    PlainHeaderView::Install(list);
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("識別名称"), QStringLiteral("フリースペース用データ")});
    list->setColumnWidth(0, 150);
    list->setColumnWidth(1, 400);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Parenting the delegate to the list ties its lifetime to the list.
    list->setItemDelegate(new CellFrameDelegate(list));
    // Inactive selection drawn like the active one, so the chosen rows stay visible.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
}

FreeSpaceRow FreeSpaceRowOf(const QTreeWidgetItem* item) {
    return {CellBytes(item, 0), CellBytes(item, 1)};
}

void ShowFreeSpaceRow(QTreeWidgetItem* item, const FreeSpaceRow& row) {
    ShowCell(item, 0, row.name);
    ShowCell(item, 1, row.data);
}

QTreeWidgetItem* AppendFreeSpaceRow(QTreeWidget* list, const FreeSpaceRow& row) {
    // Constructing the item with the list as its parent appends it as the last top-level row, and
    // the list owns it.
    auto* item = new QTreeWidgetItem(list);
    ShowFreeSpaceRow(item, row);
    return item;
}

std::vector<FreeSpaceRow> FreeSpaceRowsOf(const QTreeWidget* list) {
    std::vector<FreeSpaceRow> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back(FreeSpaceRowOf(list->topLevelItem(i)));
    return rows;
}

// The scan runs in row order, so with rows 3 and 1 selected the answer is 1.
int FreeSpaceItemIndex(const QTreeWidget* list) {
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            return i;
    }
    return -1;
}

} // namespace snippets
