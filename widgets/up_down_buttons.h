#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// The arrow buttons beside a number box: each click steps the box's number by one within a range. The
// buttons take no focus, so the box keeps its keys and its place in the focus walk.
class TUpDownButtons : public QWidget {
    Q_OBJECT

  public:
    TUpDownButtons(QLineEdit* associate, int min, int max, QWidget* parent = nullptr);

    QToolButton* up;
    QToolButton* down;

  private:
    void step(int by);

    QLineEdit* associate_;
    int min_;
    int max_;
    int position_; // the last number shown, for a box that holds no number
};
