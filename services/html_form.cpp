/*
 * Defines the global HTML dialog, null until created, with a fixed 715 by 644 size.
 */
#include "services/html_form.h"

TfrmHTML* frmHTML = nullptr;

TfrmHTML::TfrmHTML(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmHTML"));
    setWindowTitle(QStringLiteral("HTMLタグ表示"));
    setFixedSize(715, 644);
}
