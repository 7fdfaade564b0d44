/*
 * Builds and reads the widgets that the schedule views share. List items keep each field's
 * Shift-JIS bytes under a user data role, next to the converted display text. Text boxes are split
 * into lines, the four site check boxes are read and set, and date and time pickers are converted
 * to and from wall seconds. Rows go in through AppendScheduleRow or FillScheduleList and come back
 * out through ScheduleRowOf or ScheduleRowsOf, which read only the stored bytes and never the
 * displayed text.
 */
#include "schedule/schedule_widgets.h"

#include "platform/codepage932.h"
#include "widgets/plain_header_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTreeWidget>

namespace schedule {
namespace {

constexpr int kBytesRole = Qt::UserRole;
constexpr int kColumns = 3;

void SetColumn(QTreeWidgetItem* item, int column, const std::string& bytes) {
    item->setText(column, platform::SjisToQString(bytes));
    // Both roles are set together because ColumnBytes reads only the bytes role. An item whose
    // text was set some other way would read back as an empty field.
    item->setData(column, kBytesRole, QByteArray::fromStdString(bytes));
}

std::string ColumnBytes(const QTreeWidgetItem* item, int column) {
    // A column that has no bytes role gives an empty string.
    return item->data(column, kBytesRole).toByteArray().toStdString();
}

} // namespace

QStringList IntervalCaptions() {
    // This order must match kIntervalMinutes in schedule_time.cpp, because the box's current index
    // is what gets stored as INTERVAL.
    return {QStringLiteral("5分"),   QStringLiteral("10分"),  QStringLiteral("30分"), QStringLiteral("1時間"),
            QStringLiteral("2時間"), QStringLiteral("3時間"), QStringLiteral("6時間")};
}

void FillIntervalBox(QComboBox* box) {
    // The box is cleared first, so a second call still leaves seven items and not fourteen.
    box->clear();
    box->addItems(IntervalCaptions());
}

QTreeWidget* NewScheduleListView(const QString& objectName, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(objectName);
    PlainHeaderView::Install(list);
    list->setColumnCount(kColumns);
    list->setHeaderLabels(
        {QStringLiteral("ツイート文"), QStringLiteral("検索キーワード"), QStringLiteral("指定発言日時")});
    // Column 2 is the due time. Both its header and each row's cell are centred.
    list->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setAllColumnsShowFocus(true);
    list->setColumnWidth(0, 260);
    list->setColumnWidth(1, 140);
    return list;
}

void AppendScheduleRow(QTreeWidget* list, const ScheduleRow& row) {
    // Giving the list as parent appends the item at the end and hands ownership of it to the list.
    auto* item = new QTreeWidgetItem(list);
    SetColumn(item, 0, row.Caption);
    SetColumn(item, 1, row.Keyword);
    SetColumn(item, 2, row.DueTime);
    item->setTextAlignment(2, Qt::AlignCenter);
}

ScheduleRow ScheduleRowOf(const QTreeWidgetItem* item) {
    return {ColumnBytes(item, 0), ColumnBytes(item, 1), ColumnBytes(item, 2)};
}

void SetRowDueTime(QTreeWidgetItem* item, const std::string& dueTime) {
    SetColumn(item, 2, dueTime);
}

std::vector<ScheduleRow> ScheduleRowsOf(const QTreeWidget* list) {
    std::vector<ScheduleRow> rows;
    rows.reserve(static_cast<std::size_t>(list->topLevelItemCount()));
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.push_back(ScheduleRowOf(list->topLevelItem(i)));
    return rows;
}

void FillScheduleList(QTreeWidget* list, const std::vector<ScheduleRow>& rows) {
    // clear() deletes every existing item, so pointers to old items become invalid once the list
    // is refilled.
    list->clear();
    for (const ScheduleRow& row : rows)
        AppendScheduleRow(list, row);
}

QTreeWidgetItem* FirstSelectedItem(const QTreeWidget* list) {
    // Walks the items in list order, so the topmost selected row is returned whatever order the
    // rows were selected in.
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected())
            return list->topLevelItem(i);
    }
    return nullptr;
}

QStringList BoxLines(const QTextEdit* box) {
    const QString text = box->toPlainText();
    if (text.isEmpty())
        return {};
    // Example: "a\nb\n" splits into a, b and an empty string, and the empty last entry is dropped,
    // giving two lines. "a\n\nb" keeps its empty middle line.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

std::vector<std::string> BoxLinesSjis(const QTextEdit* box) {
    std::vector<std::string> lines;
    for (const QString& line : BoxLines(box))
        lines.push_back(platform::QStringToSjis(line));
    return lines;
}

std::vector<std::string> BoxLinesSjis(const QTextEdit* box, appdata::FieldEncoder& fields,
                                      const QString& field) {
    std::vector<std::string> lines;
    for (const QString& line : BoxLines(box))
        lines.push_back(fields.Encode(line, field));
    return lines;
}

void AppendBoxLines(QTextEdit* box, const std::vector<std::string>& sjisLines) {
    // Rebuilds the whole text from the existing lines plus the new ones. Example: a box holding
    // "a\n" with "b" appended becomes "a\nb", so the line end is not doubled.
    QStringList lines = BoxLines(box);
    for (const std::string& line : sjisLines)
        lines.append(platform::SjisToQString(line));
    box->setPlainText(lines.join(QLatin1Char('\n')));
}

VideoSites TickedSites(const QCheckBox* youtube, const QCheckBox* dailymotion, const QCheckBox* fc2,
                       const QCheckBox* niconico) {
    // The initializer order must match the field order of VideoSites: youtube, dailymotion, fc2,
    // niconico.
    return {youtube->isChecked(), dailymotion->isChecked(), fc2->isChecked(), niconico->isChecked()};
}

void SetTickedSites(const VideoSites& sites, QCheckBox* youtube, QCheckBox* dailymotion, QCheckBox* fc2,
                    QCheckBox* niconico) {
    youtube->setChecked(sites.youtube);
    dailymotion->setChecked(sites.dailymotion);
    fc2->setChecked(sites.fc2);
    niconico->setChecked(sites.niconico);
}

QDateEdit* NewDatePicker(const QString& objectName) {
    auto* picker = new QDateEdit;
    picker->setObjectName(objectName);
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    // The range matches the years 1 to 9999 that ReadDueTime accepts.
    picker->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    return picker;
}

QTimeEdit* NewTimePicker(const QString& objectName) {
    auto* picker = new QTimeEdit;
    picker->setObjectName(objectName);
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return picker;
}

void SetPickers(QDateEdit* date, QTimeEdit* time, WallSeconds value) {
    const DateTimeFields f = FromWallSeconds(value);
    // The fields come from FromWallSeconds, so hour, minute and second are already in range for
    // QTime.
    date->setDate(QDate(f.year, f.month, f.day));
    time->setTime(QTime(f.hour, f.minute, f.second));
}

WallSeconds PickedTime(const QDateEdit* date, const QTimeEdit* time) {
    const QDate d = date->date();
    const QTime t = time->time();
    // Any milliseconds in the picker are dropped, so only whole seconds count.
    return ToWallSeconds({d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

} // namespace schedule
