/*
 * Defines the URL-shortening dialog; its constructor sets only its object name and title.
 */
#include "services/sub7_form.h"

TfrmSub7* frmSub7 = nullptr;

TfrmSub7::TfrmSub7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub7"));
    setWindowTitle(QStringLiteral("URL短縮機能"));
}
