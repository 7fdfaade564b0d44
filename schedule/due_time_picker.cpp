/*
 * Runs the due-time dialog for a schedule row: a date picker and a time picker with OK and Cancel,
 * which close it through accept and reject. The constructor sets both pickers to now; callers can
 * move them with SetPicked and read the combined picked time with PickedDueTime, formatted as a
 * due-time string.
 */
#include "schedule/due_time_picker.h"

#include "schedule/schedule_widgets.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

// Global instance pointer; it starts null and nothing in this file sets it.
TfrmDateTime* frmDateTime = nullptr;

TfrmDateTime::TfrmDateTime(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDateTime"));
    setWindowTitle(QStringLiteral("発言日時指定"));
    // The title bar has no close button, so the dialog is left through OK, Cancel or the Escape
    // key, which QDialog treats as reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    DateTimePicker1 = schedule::NewDatePicker(QStringLiteral("DateTimePicker1"));
    DateTimePicker2 = schedule::NewTimePicker(QStringLiteral("DateTimePicker2"));
    SpeedButton2 = new QPushButton(QStringLiteral("OK"), this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton1 = new QPushButton(QStringLiteral("キャンセル"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));

    auto* pickers = new QGridLayout;
    pickers->addWidget(new QLabel(QStringLiteral("日付指定"), this), 0, 0);
    pickers->addWidget(DateTimePicker1, 0, 1);
    pickers->addWidget(new QLabel(QStringLiteral("時刻指定"), this), 1, 0);
    pickers->addWidget(DateTimePicker2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickers);
    layout->addLayout(buttons);
    // The dialog takes exactly the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(SpeedButton2, &QPushButton::clicked, this, &TfrmDateTime::SpeedButton2Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmDateTime::SpeedButton1Click);
    dsp_form();
}

void TfrmDateTime::dsp_form() {
    SetPicked(schedule::CurrentWallSeconds());
}

void TfrmDateTime::SetPicked(schedule::WallSeconds time) {
    schedule::SetPickers(DateTimePicker1, DateTimePicker2, time);
}

std::string TfrmDateTime::PickedDueTime() const {
    return schedule::FormatDueTime(schedule::PickedTime(DateTimePicker1, DateTimePicker2));
}

void TfrmDateTime::SpeedButton2Click() {
    accept();
}

void TfrmDateTime::SpeedButton1Click() {
    reject();
}
