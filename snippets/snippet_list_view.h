#pragma once

#include "snippets/snippet_row.h"

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The free-space list view LvItiran is the snippet table in memory: caption = name, first sub-item
// = data. Each cell shows its field and keeps the field's exact Shift-JIS bytes, which the rows
// read back.
namespace snippets {

// Columns "識別名称" and "フリースペース用データ", grid lines, whole-row and multiple selection, no
// editing in place, selection kept visible without the focus.
void SetupFreeSpaceListView(QTreeWidget* list);

FreeSpaceRow FreeSpaceRowOf(const QTreeWidgetItem* item);
void ShowFreeSpaceRow(QTreeWidgetItem* item, const FreeSpaceRow& row);
QTreeWidgetItem* AppendFreeSpaceRow(QTreeWidget* list, const FreeSpaceRow& row);
std::vector<FreeSpaceRow> FreeSpaceRowsOf(const QTreeWidget* list);

// The list's item index: the first selected row in list order, -1 when none is selected.
int FreeSpaceItemIndex(const QTreeWidget* list);

} // namespace snippets
