#pragma once

#include <QLabel>

// A one-line label for text that comes from outside the program (messages naming paths, tweet texts,
// titles): it never asks its window for more width than the window gives it. A text too long for it
// is shown cut with "…" and whole in its tooltip; text() stays the whole text, always plain text.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // What the label shows in its present width: the text, or its start and "…".
    QString shownText() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textArea() const;
};
