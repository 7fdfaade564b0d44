#pragma once

#include <QHeaderView>

class QTreeView;

// A list header whose sections are measured in the header's own font. QHeaderView measures every
// caption in bold, to make room for highlighted sections, which the program's lists never show; with
// Japanese captions that loads a second large font file at start for nothing.
class PlainHeaderView : public QHeaderView {
  public:
    // Puts a plain header on the list, with the settings a tree view gives its own header.
    static void Install(QTreeView* list);

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

  private:
    explicit PlainHeaderView(QWidget* parent);
};
