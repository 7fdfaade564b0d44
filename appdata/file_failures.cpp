/*
 * Builds the wording for file failures. Over one round, SaveRound collects the failed saves, the
 * changes kept back for files left unwritten and the fields that lost characters. TakeText joins
 * these with the unreadable files still waiting in platform's list. Report shows the result once
 * as a box and Log writes it to standard error; either one empties the round.
 */
#include "appdata/file_failures.h"

#include "platform/data_file.h"
#include "widgets/message_box.h"

#include <QDir>
#include <QStringList>
#include <QtGlobal>

namespace appdata {

QString FileDisplayName(const std::filesystem::path& file) {
    // A relative path is resolved against the current folder at the time of the call, so the name
    // shown depends on the working directory.
    return QDir::toNativeSeparators(QDir::current().absoluteFilePath(QString::fromStdString(file.string())));
}

QString SaveFailureText(const std::vector<std::filesystem::path>& files) {
    QStringList names;
    for (const std::filesystem::path& file : files)
        names << FileDisplayName(file);
    // One file stays on the heading's line after a space; with several, the names start on the
    // next line, one per line.
    const QString separator = names.size() > 1 ? QStringLiteral("\n") : QStringLiteral(" ");
    return QStringLiteral("ファイルを保存できませんでした:") + separator + names.join(QLatin1Char('\n'));
}

namespace {

// The data files found unreadable since the last report, with their reasons; empty when none.
QString TakeReadFailureText() {
    const std::vector<platform::UnreadableFile> files = platform::TakeUnreportedUnreadable();
    if (files.empty())
        return {};
    QStringList lines{QStringLiteral("ファイルを読み込めませんでした:")};
    for (const platform::UnreadableFile& file : files)
        lines << QStringLiteral("%1 (%2)").arg(FileDisplayName(file.file),
                                               QString::fromStdString(file.reason));
    lines << QStringLiteral("これらのファイルは書き換えずにそのまま残します。");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void SaveRound::Check(const std::filesystem::path& file, bool saved) {
    // Successful saves leave no trace, so FailedFiles lists only the failures the user has not yet
    // been told about.
    if (!saved && !platform::IsKeptUnread(file))
        failed.push_back(file);
}

void SaveRound::KeptBack(const std::filesystem::path& file, const QStringList& changes) {
    if (!changes.isEmpty())
        keptBack.push_back({file, changes});
}

// A save that reads its file first (config.ini) can find it unreadable only now; that is told in the
// same box.
QString SaveRound::TakeText(const QString& cause) {
    QStringList parts;
    if (!failed.empty())
        parts << SaveFailureText(std::exchange(failed, {})) + (cause.isEmpty() ? QString() : u'\n' + cause);
    if (const QString unread = TakeReadFailureText(); !unread.isEmpty())
        parts << unread;
    for (const KeptChanges& kept : std::exchange(keptBack, {}))
        parts << QStringLiteral("%1 は読み込めなかったため書き換えていません。"
                                "この起動中の次の変更は保存されていません:\n")
                         .arg(FileDisplayName(kept.file)) +
                     kept.changes.join(QLatin1Char('\n'));
    if (const QString lost = fields.TakeText(); !lost.isEmpty())
        parts << lost;
    return parts.join(QStringLiteral("\n\n"));
}

void SaveRound::Report(QWidget* parent, const QString& title, const QString& cause) {
    // Read before TakeText empties the list: the box is an error only when a save failed, and a
    // warning when only the other parts are present.
    const bool saveFailed = !failed.empty();
    const QString text = TakeText(cause);
    if (!text.isEmpty())
        widgets::msgbox::Show(
            parent,
            {saveFailed ? widgets::msgbox::Kind::Error : widgets::msgbox::Kind::Warning, title, text});
}

void SaveRound::Log(const QString& cause) {
    // Goes through the same TakeText, so logging also empties the round and takes the pending
    // unreadable files.
    if (const QString text = TakeText(cause); !text.isEmpty())
        qWarning("%s", qUtf8Printable(text));
}

void ReportUnreadableFiles(QWidget* parent, const QString& title) {
    if (const QString text = TakeReadFailureText(); !text.isEmpty())
        widgets::msgbox::Show(parent, {widgets::msgbox::Kind::Warning, title, text});
}

} // namespace appdata
