#include "run/automatic_log.h"

#include "platform/codepage932.h"
#include "schedule/schedule_time.h"

#include <QLabel>
#include <QRegularExpression>
#include <QStringList>

#include <fstream>

namespace run {

AutomaticLog::AutomaticLog(QLabel* statusLine, std::filesystem::path file)
    : statusLine(statusLine), file(std::move(file)) {}

void AutomaticLog::Write(const widgets::msgbox::Message& message) const {
    const QString time = platform::SjisToQString(schedule::FormatDueTime(schedule::CurrentWallSeconds()));
    // A message of several lines is one entry.
    const QString text =
        message.text.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts).join(u' ');
    statusLine->setText(time + u' ' + text);
    std::ofstream(file, std::ios::binary | std::ios::app)
        << platform::QStringToSjis(time + u'\t' + text) << "\r\n";
}

} // namespace run
