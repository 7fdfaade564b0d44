#pragma once

#include <QLineEdit>

// Single-line edit box that moves the focus with Enter and the arrow keys and can take digits only.
class TCBEditEx : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool UseUp MEMBER UseUp)
    Q_PROPERTY(bool UseDown MEMBER UseDown)
    Q_PROPERTY(bool UseEnter MEMBER UseEnter)
    Q_PROPERTY(bool NumOnly READ numOnly WRITE setNumOnly)
    Q_PROPERTY(int RelayGroup MEMBER RelayGroup)

  public:
    explicit TCBEditEx(QWidget* parent = nullptr);

    bool UseUp = true;
    bool UseDown = true;
    bool UseEnter = true;
    int RelayGroup = 0; // kept with the form's settings, never used

    bool numOnly() const { return NumOnly; }
    void setNumOnly(bool on);

  protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

  private:
    bool NumOnly = false;
};

// Moves the focus from `from` to the next (or previous) control of its window that takes the
// focus by Tab, wrapping round once; returns false and leaves the focus when there is none.
bool MoveFocusInTabOrder(QWidget* from, bool forward);
