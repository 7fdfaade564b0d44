/*
 * Writes each automatic-mode message twice: once at the end of the log file, once into the status
 * line.
 */
#include "run/automatic_log.h"

#include "appdata/file_failures.h"
#include "platform/atomic_file.h"
#include "platform/codepage932.h"
#include "schedule/schedule_time.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

namespace run {

AutomaticLog::AutomaticLog(QLabel* statusLine, std::filesystem::path file)
    : statusLine(statusLine), file(std::move(file)) {}

void AutomaticLog::Write(const widgets::msgbox::Message& message) const {
    const QString time = platform::SjisToQString(schedule::FormatDueTime(schedule::CurrentWallSeconds()));
    // A message of several lines is one entry.
    const QString text =
        message.text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts).join(u' ');
    const std::string problem =
        platform::AppendToPrivateFile(file, platform::QStringToSjis(time + u'\t' + text) + "\r\n");
    // The status line gets a blank where the file gets a TAB. The message's lines were already
    // joined, so the label always shows one line, with any save failure and its cause after the
    // slash.
    QString line = time + u' ' + text;
    if (!problem.empty())
        line += QStringLiteral(" / ") + appdata::SaveFailureText({file}) + QStringLiteral(" (") +
                QString::fromStdString(problem) + u')';
    statusLine->setText(line);
}

} // namespace run
