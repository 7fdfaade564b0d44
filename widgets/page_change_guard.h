#pragma once

#include <QObject>

#include <functional>

class QTabWidget;

// Qt's tab widgets have no veto on a change of page. This filter swallows what would let the user
// change the page (clicks, wheel and keys on the tab bar, Ctrl+Tab on the widget) while the
// predicate says no; pages set by code still change.
class PageChangeGuard : public QObject {
    Q_OBJECT

  public:
    PageChangeGuard(QTabWidget* pages, std::function<bool()> allowChange);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<bool()> allowChange;
};
