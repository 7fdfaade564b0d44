#include "mainwindow/font_size_form.h"

TfrmFontSize* frmFontSize = nullptr;

TfrmFontSize::TfrmFontSize(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFontSize"));
    setWindowTitle(QStringLiteral("文字サイズ"));
}
