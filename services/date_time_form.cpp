/*
 * Defines the picker's global instance, null until created, and names the dialog.
 */
#include "services/date_time_form.h"

TfrmDateTime* frmDateTime = nullptr;

TfrmDateTime::TfrmDateTime(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDateTime"));
    setWindowTitle(QStringLiteral("発言日時指定"));
}
