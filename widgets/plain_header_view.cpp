/*
 * Replaces a tree view's header with one that measures each section's caption in the header's own
 * font.
 */
#include "widgets/plain_header_view.h"

#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>

PlainHeaderView::PlainHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

// The list becomes the header's parent; the settings match a tree view's default header: movable
// sections, the last one stretched, captions left-aligned.
void PlainHeaderView::Install(QTreeView* list) {
    auto* header = new PlainHeaderView(list);
    header->setSectionsMovable(true);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->setHeader(header);
}

QSize PlainHeaderView::sectionSizeFromContents(int logicalIndex) const {
    // With no model or a negative section there is no caption to measure, so the size is empty.
    if (!model() || logicalIndex < 0)
        return {};
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    option.fontMetrics = fontMetrics();
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}
