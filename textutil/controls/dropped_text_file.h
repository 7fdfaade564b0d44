#pragma once

#include <QStringList>

#include <optional>
#include <string>
#include <vector>

// The lines a drop of files on a text box adds: only the first dropped file counts, and only when
// its extension, upper-cased, is ".TXT". Its Shift-JIS lines (CR LF, CR or LF) come untrimmed, those
// blank after trimming blanks and full-width spaces left out. Nothing for any other drop or a file
// that cannot be read.
std::optional<std::vector<std::string>> ReadDroppedTextFile(const QStringList& dropFiles);
