/*
 * Saves and loads the free-space list as a line file of two quoted CSV fields per row. Each row is
 * written as its name and data fields, and each line read back is split into its first two fields.
 * All file access goes through the appdata line helpers.
 */
#include "snippets/snippet_list_file.h"

#include "appdata/text_lines.h"
#include "textutil/toolstd.h"

namespace snippets {

std::string FreeSpaceLine(const FreeSpaceRow& row) {
    return CsvQuoted(row.name) + "," + CsvQuoted(row.data);
}

FreeSpaceRow ParseFreeSpaceLine(std::string_view line) {
    return {GetCsvField(line, 1), GetCsvField(line, 2)};
}

std::vector<FreeSpaceRow> LoadFreeList(const std::filesystem::path& file) {
    std::vector<FreeSpaceRow> rows;
    const auto lines = appdata::LoadRowLines(file);
    if (!lines)
        return rows;
    // Lines map one to one to rows in file order, so a blank line still yields a row.
    for (const std::string& line : *lines)
        rows.push_back(ParseFreeSpaceLine(line));
    return rows;
}

bool SaveFreeList(const std::filesystem::path& file, const std::vector<FreeSpaceRow>& rows) {
    appdata::StringList lines;
    for (const FreeSpaceRow& row : rows)
        lines.push_back(FreeSpaceLine(row));
    // The result of SaveLinesFile is passed through unchanged, so a failed write reaches the
    // caller as false.
    return appdata::SaveLinesFile(file, lines);
}

} // namespace snippets
