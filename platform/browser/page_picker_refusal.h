#pragma once

// Keeps a page's pickers from waiting on a person who may not be there.

#include <QObject>

namespace platform::browser {

// While one lives, a colour dialog that Qt WebEngine opens for a page's colour input is closed as soon
// as it shows, as if cancelled: the input keeps its colour. A page's file inputs never open a dialog
// (BrowserPage::chooseFiles). The program's own colour dialogs are left alone.
class PagePickerRefusal : public QObject {
  public:
    PagePickerRefusal();
    PagePickerRefusal(const PagePickerRefusal&) = delete;
    PagePickerRefusal& operator=(const PagePickerRefusal&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace platform::browser
