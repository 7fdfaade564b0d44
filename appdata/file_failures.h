#pragma once

#include "appdata/field_encoder.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

class QWidget;

// How the program tells the user about its files: one wording per kind of failure, every file named
// by its full path, and one box for every file that failed in one round of saves or loads.
namespace appdata {

// The full path with the platform's separators.
QString FileDisplayName(const std::filesystem::path& file);

// "ファイルを保存できませんでした: " and the file; with several files, one name a line.
QString SaveFailureText(const std::vector<std::filesystem::path>& files);

// The saves of one round (a close, a change of a list). A file that could not be read in this session
// is kept unwritten on purpose and was reported when it was read, so its refused write is no failure.
class SaveRound {
  public:
    // Records one file's save.
    void Check(const std::filesystem::path& file, bool saved);
    const std::vector<std::filesystem::path>& FailedFiles() const { return failed; }
    // Records what the session changed in a file kept unwritten (see platform::IsKeptUnread), one
    // change a line: it could not be saved, and the report names it.
    void KeptBack(const std::filesystem::path& file, const QStringList& changes);
    // Converts the round's widget texts; their lost characters are told with the round.
    FieldEncoder& Fields() { return fields; }
    // One box naming every failed file, every file found unreadable meanwhile, every change kept back
    // and every field that lost characters, when there is one; the round starts anew. A cause, when given,
    // follows the failed files: why they failed.
    void Report(QWidget* parent, const QString& title, const QString& cause = {});
    // The same text on standard error, for when no one is left to close a box (the session ends).
    void Log(const QString& cause = {});

  private:
    QString TakeText(const QString& cause);

    struct KeptChanges {
        std::filesystem::path file;
        QStringList changes;
    };

    std::vector<std::filesystem::path> failed;
    std::vector<KeptChanges> keptBack;
    FieldEncoder fields;
};

// One warning box naming every data file that could not be read since the last report, with the
// reason and that it is left as it is; nothing when there is none.
void ReportUnreadableFiles(QWidget* parent, const QString& title);

} // namespace appdata
