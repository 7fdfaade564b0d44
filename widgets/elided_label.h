#pragma once

#include <QLabel>

// A one-line label for text that comes from outside the program (messages naming paths, tweet texts,
// titles): it never asks its window for more width than the window gives it, nor for more than one
// line's height. A text too long for it is shown cut with "…" and whole in its tooltip; line breaks
// are shown as blanks, and only the start that one line could ever show is measured, however long the
// text; text() stays the whole text, always plain text.
class ElidedLabel : public QLabel {
    Q_OBJECT

  public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // What the label shows in its present width: the text on one line, or its start and "…".
    QString shownText() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRect textArea() const;
};
