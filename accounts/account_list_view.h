#pragma once

#include "accounts/account_rows.h"

#include <QString>

#include <vector>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// The list views LvSiteItiran and LvTIDItiran are the account tables in memory. Each cell shows its
// field (secrets masked) and holds the field's exact Shift-JIS bytes, which is what the rows below
// read back; a secret this user could not read keeps its stored form in the cell too. Rows are
// therefore written only through these functions: a cell given a text alone reads as empty.

// Columns, captions and the list behaviour: one whole row selected at a time, no editing in place.
void SetupSiteListView(QTreeWidget* list);
void SetupTwitterListView(QTreeWidget* list);

// What a secret column shows for a value.
QString MaskedSecret(const std::string& value);

SiteRow SiteRowOf(const QTreeWidgetItem* item);
void ShowSiteRow(QTreeWidgetItem* item, const SiteRow& row);
QTreeWidgetItem* AppendSiteRow(QTreeWidget* list, const SiteRow& row);
std::vector<SiteRow> SiteRowsOf(const QTreeWidget* list);
void ShowSiteRows(QTreeWidget* list, const std::vector<SiteRow>& rows);

TIDRow TIDRowOf(const QTreeWidgetItem* item);
void ShowTIDRow(QTreeWidgetItem* item, const TIDRow& row);
QTreeWidgetItem* AppendTIDRow(QTreeWidget* list, const TIDRow& row);
std::vector<TIDRow> TIDRowsOf(const QTreeWidget* list);
void ShowTIDRows(QTreeWidget* list, const std::vector<TIDRow>& rows);

// For the account dialogs writing a row they edited: a secret left empty keeps the stored form that
// could not be read, so that editing other fields does not lose it; a new value replaces it.
void WriteEditedSiteRow(QTreeWidgetItem* item, SiteRow edited);
void WriteEditedTIDRow(QTreeWidgetItem* item, TIDRow edited);

// Rebuilds cboSelectTID from the Twitter list's captions, keeping its item index when that index is
// 1 to n-1 and taking the first item otherwise; no change signal is sent.
void TAccCmbDouki(const QTreeWidget* LvTIDItiran, QComboBox* cboSelectTID);

// The selected row of a list view, or nullptr.
QTreeWidgetItem* SelectedRow(const QTreeWidget* list);
