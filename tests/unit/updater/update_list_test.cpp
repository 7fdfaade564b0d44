/*
 * Tests the helpers that read an update list: splitting its text into lines, taking the build
 * number from the first line, trimming a line, taking the last step of a listed path, turning a
 * listed path into one under the program folder or nothing, and percent-encoding a file name into
 * a download address. SplitUpdateListLines collects whatever ForEachUpdateListLine hands its
 * callback and stops it by returning false, so the stopping line is the last one collected.
 */
#include "updater/update_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using updater::ListedBuild;
using updater::ListedFileName;
using updater::SafeRelativePath;
using updater::TrimUpdateLine;

namespace {

// The lines the list gives, until the one that ends the reading (none ends it when stop is empty).
std::vector<std::string> SplitUpdateListLines(std::string_view text, std::string_view stop = {}) {
    std::vector<std::string> lines;
    updater::ForEachUpdateListLine(text, [&](std::string_view line) {
        lines.emplace_back(line);
        // The line is stored before this test, so "stop" ends up in the result.
        return stop.empty() || line != stop;
    });
    return lines;
}

} // namespace

TEST(UpdateList, SplitsOnEveryKindOfLineEndAndKeepsBlankLines) {
    // CR LF counts as one line end while a lone CR or LF each ends a line; the blank line between
    // two LFs is kept and the last line needs no end.
    EXPECT_EQ(SplitUpdateListLines("275\r\n.\\a.txt\n\n.\\b.txt\r.\\c.txt"),
              (std::vector<std::string>{"275", ".\\a.txt", "", ".\\b.txt", ".\\c.txt"}));
    // A final line end does not make an empty last line, and empty text gives no lines at all.
    EXPECT_EQ(SplitUpdateListLines("275\r\n"), (std::vector<std::string>{"275"}));
    EXPECT_TRUE(SplitUpdateListLines("").empty());
}

// The reading of a long list ends where its reader says so; no line after it is looked at.
TEST(UpdateList, TheLinesEndWhereTheReaderStops) {
    EXPECT_EQ(SplitUpdateListLines("275\r\n.\\a.txt\r\nstop\r\n.\\b.txt\r\n", "stop"),
              (std::vector<std::string>{"275", ".\\a.txt", "stop"}));
}

TEST(UpdateList, TheBuildIsTheFirstLineAsANumber) {
    EXPECT_EQ(ListedBuild("275\r\n.\\Quorvel\r\n"), 275);
    EXPECT_EQ(ListedBuild("274"), 274);
    // Blanks around the number are ignored.
    EXPECT_EQ(ListedBuild(" 276 \n"), 276);
    // A first line that is not a whole number gives 0, while empty text gives nothing, so a page
    // that is not a list differs from no text.
    EXPECT_EQ(ListedBuild("<html>\n"), 0);
    EXPECT_EQ(ListedBuild("27x\n"), 0);
    EXPECT_EQ(ListedBuild(""), std::nullopt);
}

TEST(UpdateList, TrimsBlanksAndControlCharacters) {
    // The control character at the end goes like the blanks; the blank inside the name stays.
    EXPECT_EQ(TrimUpdateLine(" \t.\\etc\\a b.dat \x01"), ".\\etc\\a b.dat");
    EXPECT_EQ(TrimUpdateLine(" \t "), "");
}

TEST(UpdateList, FileNameIsTheLastStep) {
    // Either slash ends a step, and a drive prefix such as "C:" is dropped with the rest.
    EXPECT_EQ(ListedFileName(".\\etc\\newslist.dat"), "newslist.dat");
    EXPECT_EQ(ListedFileName("./Quorvel"), "Quorvel");
    EXPECT_EQ(ListedFileName("C:evil.exe"), "evil.exe");
    EXPECT_EQ(ListedFileName("plain.txt"), "plain.txt");
}

TEST(UpdateList, PathsInsideTheProgramFolderOnly) {
    // Backslashes become slashes and a leading ".\" is dropped; any "..", drive letter, leading or
    // trailing separator, final "." step or empty line gives nothing.
    struct Case {
        std::string line;
        std::optional<std::string> path;
    } cases[] = {
        {".\\Quorvel", "Quorvel"},
        {".\\etc\\newslist.dat", "etc/newslist.dat"},
        {"./data/x/y.txt", "data/x/y.txt"},
        {"readme.txt", "readme.txt"},
        {".\\..\\outside.txt", std::nullopt},
        {"etc\\..\\..\\x", std::nullopt},
        {"..", std::nullopt},
        {"C:\\Windows\\x.dll", std::nullopt},
        {"c:x.dll", std::nullopt},
        {"\\root.txt", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {".\\etc\\", std::nullopt},
        {".\\Quorvel\\.", std::nullopt},
        {"etc/.", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<std::filesystem::path> path = SafeRelativePath(c.line);
        // ASSERT ends the test on a mismatch, so *c.path below is only read when the case expects
        // a path.
        ASSERT_EQ(path.has_value(), c.path.has_value()) << c.line;
        if (path) {
            EXPECT_EQ(path->generic_string(), *c.path) << c.line;
        }
    }
}

TEST(UpdateList, FileNamesArePercentEncodedInTheAddress) {
    const std::string base = "http://update.localhost/up/";
    EXPECT_EQ(updater::FileAddress(base, "Quorvel"), base + "Quorvel");
    EXPECT_EQ(updater::FileAddress(base, "news list.dat"), base + "news%20list.dat");
    // Letters, digits and "-_.~" pass unchanged.
    EXPECT_EQ(updater::FileAddress(base, "a-b_c.d~e"), base + "a-b_c.d~e");
    // Every other byte is written as %XX in upper case, the percent sign itself included: "%"
    // becomes "%25" and "?" becomes "%3F".
    EXPECT_EQ(updater::FileAddress(base, "100%#?&+.txt"), base + "100%25%23%3F%26%2B.txt");
    // Code page 932 bytes go as they are.
    EXPECT_EQ(updater::FileAddress(base, "\x83\x65\x83\x58\x83\x67.txt"), base + "%83e%83X%83g.txt");
}
