/*
 * Builds two stacked arrow buttons that step a line edit's number by one, clamped to a range, and
 * write the result back as text.
 */
#include "widgets/up_down_buttons.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // Holding a button down keeps stepping.
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The start position is the box's number clamped to the range; text that is not a number reads as
// 0 before clamping.
TUpDownButtons::TUpDownButtons(QLineEdit* associate, int min, int max, QWidget* parent)
    : QWidget(parent), associate_(associate), min_(min), max_(max),
      position_(std::clamp(associate->text().toInt(), min, max)) {
    up = ArrowButton(Qt::UpArrow, this);
    down = ArrowButton(Qt::DownArrow, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
}

void TUpDownButtons::step(int by) {
    bool isNumber = false;
    const int shown = associate_->text().toInt(&isNumber);
    // The box's own number wins, so typed edits count: with range 0..10, a box showing 10 stays 10
    // on up; a box showing "abc" with position_ 4 becomes 5.
    position_ = std::clamp((isNumber ? shown : position_) + by, min_, max_);
    associate_->setText(QString::number(position_));
}
