/*
 * Makes the OK and Cancel buttons as children of the dialog, with a row that holds them side by
 * side.
 */
#include "widgets/ok_cancel_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace widgets {

OkCancelRow MakeOkCancelRow(QWidget* dialog) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("bOK"));
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), dialog);
    cancel->setObjectName(QStringLiteral("bCancel"));
    // The row has no parent: the caller adds it to the dialog's layout, which then owns it.
    auto* row = new QHBoxLayout;
    row->addWidget(ok);
    row->addWidget(cancel);
    return {ok, cancel, row};
}

} // namespace widgets
