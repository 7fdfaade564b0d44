#pragma once

// Holds a browser wait's watchdog while a modal dialog blocks the window whose page it guards: the
// time left is kept and runs on once the window is free again, so a page's deadline is not spent in
// a dialog the person opened meanwhile.

#include <QObject>
#include <QPointer>

#include <optional>

class QTimer;
class QWidget;

class WatchdogHold : public QObject {
    Q_OBJECT

  public:
    WatchdogHold(QTimer* watchdog, QObject* parent);

    // Starts the watchdog for the page shown in `window`; held from then on while a dialog blocks it,
    // or blocks the dialog that was up when the wait started.
    void start(QWidget* window);
    // Stops it, also after it fired.
    void stop();
    // Counting or held.
    bool running() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void guard(QWidget* window, QWidget* modal);
    void filterGuarded(bool install);
    void restoreInterval();

    QTimer* m_watchdog;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_modal;
    std::optional<int> m_heldMs;
    std::optional<int> m_fullMs;
};
