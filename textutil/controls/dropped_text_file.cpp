/*
 * Reads the lines of a dropped text file. The first dropped path must end in ".TXT" in any case
 * and name a regular file that opens. Its bytes are split on CR LF, CR or LF, and lines that TrimZ
 * leaves empty are dropped.
 */
#include "textutil/controls/dropped_text_file.h"

#include "textutil/jstrm.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool HasTxtExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The last dot decides, so "a.b.txt" passes and a name without a dot fails.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= 0 && name.mid(dot).toUpper() == u".TXT";
}

} // namespace

std::optional<std::vector<std::string>> ReadDroppedTextFile(const QStringList& dropFiles) {
    if (dropFiles.isEmpty() || !HasTxtExtension(dropFiles.first()))
        return std::nullopt;
    QFile file(dropFiles.first());
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    std::vector<std::string> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        std::string line(content.constData() + start, static_cast<size_t>(end - start));
        if (!TrimZ(line).empty())
            lines.push_back(std::move(line));
        start = end + 1;
        // A CR followed by LF is one line end; without this step the LF would begin an empty line.
        if (end + 1 < content.size() && content[end] == '\r' && content[end + 1] == '\n')
            ++start;
    }
    return lines;
}
