/*
 * Defines the dialog and its global pointer. The constructor lays out the single category combo
 * and then fills it from the category file, converting each Shift-JIS entry for display.
 */
#include "sources/shortening_dialog.h"

#include "platform/codepage932.h"
#include "sources/shorten_category.h"

#include <QComboBox>
#include <QVBoxLayout>

TfrmSub7* frmSub7 = nullptr;

TfrmSub7::TfrmSub7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSub7"));
    setWindowTitle(QStringLiteral("URL短縮機能"));
    cboCategory = new QComboBox;
    cboCategory->setObjectName(QStringLiteral("cboCategory"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cboCategory);
    FormCreate();
}

void TfrmSub7::FormCreate() {
    for (const std::string& category : shorten::KeepCategoryFile(shorten::kCategoryFile))
        cboCategory->addItem(platform::SjisToQString(category));
    // An empty category file leaves the combo with no item and no selection.
    if (cboCategory->count() > 0)
        cboCategory->setCurrentIndex(0);
}
