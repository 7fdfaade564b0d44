/*
 * Tests ReadDroppedTextFile. A drop gives lines only when its first path is an existing regular
 * file whose extension is .txt in any letter case. The lines come back with CR, LF and CRLF ends
 * removed, and lines that are empty or only spaces (the full-width space included) are dropped.
 */
#include "textutil/controls/dropped_text_file.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

namespace {

QString PathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

TEST(DroppedTextFile, ReadsTheNonBlankLinesOfTheFirstTxtFile) {
    TempFolder folder;
    // Lines: "a", blank, blanks, a full-width space, "b c " with CR, "d" with LF, a TAB, a kanji, "e".
    WriteAll(folder / "list.Txt", "a\r\n\r\n  \r\n\x81\x40\r\nb c \rd\n\t\r\n\x8A\xBF\r\ne");
    // Only the first path counts: other.csv after it was never written and does no harm.
    const auto lines = ReadDroppedTextFile({PathOf(folder / "list.Txt"), PathOf(folder / "other.csv")});
    ASSERT_TRUE(lines);
    // The trailing space in "b c " and the lone tab survive, so only space-only lines count as
    // blank. The lone CR after "b c " ends a line just as CRLF and LF do.
    EXPECT_EQ(*lines, (std::vector<std::string>{"a", "b c ", "d", "\t", "\x8A\xBF", "e"}));
}

TEST(DroppedTextFile, OtherDropsGiveNothing) {
    TempFolder folder;
    WriteAll(folder / "list.txt", "a\r\n");
    WriteAll(folder / "list.csv", "a\r\n");
    WriteAll(folder / "list.txt.bak", "a\r\n");
    WriteAll(folder / "TXT", "a\r\n");
    std::filesystem::create_directory(folder / "dir.txt");
    // Each drop fails for its own reason: no paths, a .txt behind a first .csv, .txt not last, no
    // extension, no file, a directory.
    const QStringList drops[] = {
        {},
        {PathOf(folder / "list.csv"), PathOf(folder / "list.txt")},
        {PathOf(folder / "list.txt.bak")},
        {PathOf(folder / "TXT")},
        {PathOf(folder / "missing.txt")},
        {PathOf(folder / "dir.txt")},
    };
    for (const QStringList& drop : drops)
        EXPECT_FALSE(ReadDroppedTextFile(drop)) << drop.join(u' ').toStdString();
    // The same list.txt dropped first succeeds, so each failure above comes from the drop itself
    // and not the file.
    EXPECT_TRUE(ReadDroppedTextFile({PathOf(folder / "list.txt")}));
}
