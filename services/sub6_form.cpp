/*
 * Defines the bulk-add dialog; its constructor sets only its object name and title.
 */
#include "services/sub6_form.h"

TfrmSub6* frmSub6 = nullptr;

TfrmSub6::TfrmSub6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub6"));
    setWindowTitle(QStringLiteral("お任せ追加"));
}
