#pragma once

#include "textutil/trim.h"

#include "appdata/field_encoder.h"

#include "schedule/schedule_row.h"
#include "schedule/schedule_time.h"

#include <QStringList>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTextEdit;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Widget helpers shared by the schedule window and the bulk-add dialog.
namespace schedule {

// The interval choices, in table order.
QStringList IntervalCaptions();
void FillIntervalBox(QComboBox* box);

// A report-style list of schedule rows: columns "ツイート文", "検索キーワード", "指定発言日時",
// whole-row selection of several rows, captions not editable.
QTreeWidget* NewScheduleListView(const QString& objectName, QWidget* parent);

// Each item keeps its row's bytes beside the text it shows, so a row is saved exactly as it was read.
void AppendScheduleRow(QTreeWidget* list, const ScheduleRow& row);
ScheduleRow ScheduleRowOf(const QTreeWidgetItem* item);
void SetRowDueTime(QTreeWidgetItem* item, const std::string& dueTime);
std::vector<ScheduleRow> ScheduleRowsOf(const QTreeWidget* list);
void FillScheduleList(QTreeWidget* list, const std::vector<ScheduleRow>& rows);
// The first selected item in list order; nullptr when none is selected.
QTreeWidgetItem* FirstSelectedItem(const QTreeWidget* list);

// The lines of a text box as its line list counts them: none for an empty box, and a line end at the
// very end starts no further line.
QStringList BoxLines(const QTextEdit* box);
std::vector<std::string> BoxLinesSjis(const QTextEdit* box);
// The same for lines that are saved: what they lose is noted under the box's field.
std::vector<std::string> BoxLinesSjis(const QTextEdit* box, appdata::FieldEncoder& fields,
                                      const QString& field);
void AppendBoxLines(QTextEdit* box, const std::vector<std::string>& sjisLines);

VideoSites TickedSites(const QCheckBox* youtube, const QCheckBox* dailymotion, const QCheckBox* fc2,
                       const QCheckBox* niconico);
void SetTickedSites(const VideoSites& sites, QCheckBox* youtube, QCheckBox* dailymotion, QCheckBox* fc2,
                    QCheckBox* niconico);

// A date picker shown "yyyy/MM/dd" and a time picker shown "HH:mm:ss", and the time they show together.
QDateEdit* NewDatePicker(const QString& objectName);
QTimeEdit* NewTimePicker(const QString& objectName);
void SetPickers(QDateEdit* date, QTimeEdit* time, WallSeconds value);
WallSeconds PickedTime(const QDateEdit* date, const QTimeEdit* time);

} // namespace schedule
