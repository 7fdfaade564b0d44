#include "tests/gui/main_fixture.h"

#include "appdata/text_lines.h"
#include "platform/data_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cerrno>

namespace {

struct UnreadableCase {
    const char* name;
    int error;
    const char* reason;
};

class MainWindowFileFailures : public MainWindowFixture {
  protected:
    QString FullName(const char* name) const {
        return QString::fromStdString((program.path() / "etc" / name).string());
    }
};

class MainWindowUnreadableFile : public MainWindowFileFailures,
                                 public ::testing::WithParamInterface<UnreadableCase> {
  protected:
    // Every data file of the main window with some content; free2.dat is never made unreadable, so its
    // rewrite at the end shows that the other saves still ran.
    void WriteDataFiles() {
        WriteEtc("bloglist.dat",
                 "\"FC2\",\"blog\",\"http://b.localhost/\",\"id\",\"\",=\"b\",\"\",\"\",\"\",\"\"\r\n");
        WriteEtc("taccounts.dat", "\"alice\",\"\",\"\",\"\",\"\"\r\n");
        WriteEtc("config.ini", "[CONFIG]\r\nAUTO=1\r\nIDINDEX=0\r\n");
        WriteEtc("free1.dat", "<p>top</p>\r\n");
        WriteEtc("free2.dat", "<p>bottom</p>");
        WriteEtc("category.lst", "A\r\nB\r\n");
        WriteEtc("posted.log", "[[MOVIE_Y]]\talice\tFC2\tid\tb\tv1\t2024/01/01 00:00:00\r\n");
    }
};

// The file that cannot be read is named once with its reason, loads as nothing, and keeps its bytes
// through the close; every other file loads and is saved as usual.
TEST_P(MainWindowUnreadableFile, IsReportedOnceAndKeptThroughTheClose) {
    WriteDataFiles();
    const std::string before = ReadAll(Etc(GetParam().name));
    platform::ScopedReadFault fault(Etc(GetParam().name), GetParam().error);
    Start();

    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[0], QStringLiteral("ファイルを読み込めませんでした:\n%1 (%2)\n"
                                          "これらのファイルは書き換えずにそのまま残します。")
                               .arg(FullName(GetParam().name), QString::fromUtf8(GetParam().reason)));
    const std::string name = GetParam().name;
    EXPECT_EQ(form->LvSiteItiran->topLevelItemCount(), name == "bloglist.dat" ? 0 : 1);
    EXPECT_EQ(form->LvTIDItiran->topLevelItemCount(), name == "taccounts.dat" ? 0 : 1);
    EXPECT_EQ(form->memFree1->toPlainText().isEmpty(), name == "free1.dat");
    EXPECT_EQ(form->eCateWord->count(), name == "category.lst" ? 0 : 2);
    EXPECT_EQ(form->slPostedLog.size(), name == "posted.log" ? 0u : 1u);
    EXPECT_EQ(form->memFree2->toPlainText(), QStringLiteral("<p>bottom</p>"));

    form->eCateWord->setEditText(QStringLiteral("C"));
    CloseAndEnd();
    EXPECT_EQ(ReadAll(Etc(GetParam().name)), before);
    // The chosen Twitter account is an index into taccounts.dat: unread, the file leaves it as stored.
    if (name != "config.ini") {
        EXPECT_NE(ReadAll(Etc("config.ini")).find("IDINDEX=0\r\n"), std::string::npos) << ReadAll(Etc("config.ini"));
    }
    EXPECT_EQ(ReadAll(Etc("free2.dat")), "<p>bottom</p>\r\n");
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, MainWindowUnreadableFile,
                         ::testing::Values(UnreadableCase{"bloglist.dat", EACCES, "アクセスが拒否されました"},
                                           UnreadableCase{"taccounts.dat", EIO, "入出力エラーが起きました"},
                                           UnreadableCase{"config.ini", EIO, "入出力エラーが起きました"},
                                           UnreadableCase{"free1.dat", EACCES, "アクセスが拒否されました"},
                                           UnreadableCase{"category.lst", EIO, "入出力エラーが起きました"},
                                           UnreadableCase{"posted.log", EIO, "入出力エラーが起きました"}),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// A file a user's editor saved in UTF-8 is not read as Shift-JIS and written back with its characters
// replaced: it is named once, as an unreadable file is, and kept as it is through the close.
TEST_F(MainWindowFileFailures, AFileInAnotherEncodingIsReportedAndKept) {
    const char* notShiftJis = "Shift-JIS として読めないバイトがあります。別の文字コードで保存されたようです";
    // UTF-8 whose bytes are valid Shift-JIS as well: "猫", and an account noted "写真".
    const char* utf8 = "Shift-JIS ではなく UTF-8 で保存されたようです";
    struct Case {
        const char* name;
        std::string utf8;
        const char* reason;
    } cases[] = {
        {"category.lst", "\xE6\x97\xA5\xE8\xA8\x98\r\n", notShiftJis},
        {"free1.dat", "<p>\xE3\x81\x82\xE3\x80\x82</p>\r\n", notShiftJis},
        {"bloglist.dat",
         "\"FC2\",\"\xE6\x97\xA5\",\"http://b.localhost/\",\"id\",\"\",=\"b\",\"\",\"\xE5\xB0\x8F\","
         "\"\",\"\"\r\n",
         notShiftJis},
        {"free2.dat", "\xE7\x8C\xAB\r\n", utf8},
        {"taccounts.dat", "\"alice\",\"\",\"\",\"\",\"\xE5\x86\x99\xE7\x9C\x9F\"\r\n", utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        WriteEtc(c.name, c.utf8);
        Start();

        ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
        EXPECT_EQ(messages[0], QStringLiteral("ファイルを読み込めませんでした:\n%1 (%2)\n"
                                              "これらのファイルは書き換えずにそのまま残します。")
                                   .arg(FullName(c.name), QString::fromUtf8(c.reason)));
        form->eCateWord->setEditText(QStringLiteral("C"));
        form->memFree1->setPlainText(QStringLiteral("typed"));
        CloseAndEnd();
        EXPECT_EQ(ReadAll(Etc(c.name)), c.utf8);
        std::filesystem::remove(Etc(c.name));
    }
}

// A tail of NUL bytes that a crash left after the rows, and blank lines, give no rows, so the close writes
// the rows alone. In a free-space text the blank lines are the user's and stay; NUL bytes are no text.
TEST_F(MainWindowFileFailures, BlankAndNulLinesGiveNoRows) {
    const std::string tail = "\r\n \t\r\n" + std::string(8192, '\0');
    WriteEtc("bloglist.dat",
             "\"FC2\",\"blog\",\"http://b.localhost/\",\"id\",\"\",=\"b\",\"\",\"\",\"\",\"\"\r\n" + tail);
    WriteEtc("taccounts.dat", "\"alice\",\"\",\"\",\"\",\"\"\r\n" + tail);
    WriteEtc("category.lst", "A\r\n" + tail);
    WriteEtc("posted.log", "[[MOVIE_Y]]\talice\tFC2\tid\tb\tv1\t2024/01/01 00:00:00\r\n" + tail);
    WriteEtc("free1.dat", "<p>top</p>\r\n" + tail);
    Start();

    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(form->LvSiteItiran->topLevelItemCount(), 1);
    EXPECT_EQ(form->LvTIDItiran->topLevelItemCount(), 1);
    EXPECT_EQ(form->eCateWord->count(), 1);
    EXPECT_EQ(form->slPostedLog.size(), 1u);
    EXPECT_EQ(form->memFree1->toPlainText(), QStringLiteral("<p>top</p>\n\n \t\n"));
    CloseAndEnd();
    EXPECT_EQ(ReadAll(Etc("free1.dat")), "<p>top</p>\r\n\r\n \t\r\n");
    EXPECT_EQ(ReadAll(Etc("taccounts.dat")), "\"alice\",\"\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(ReadAll(Etc("category.lst")), "A\r\n");
    EXPECT_EQ(ReadAll(Etc("bloglist.dat")).find('\0'), std::string::npos);
    EXPECT_EQ(appdata::SplitLines(ReadAll(Etc("bloglist.dat"))).size(), 1u);
}

// Files far beyond any real list (a tail of NUL bytes a copy or a crash left) are named at the start and
// kept without being read whole; the window comes up with the other files.
TEST_F(MainWindowFileFailures, FilesOverTheSizeBoundAreNamedAndKept) {
    WriteEtc("free2.dat", "<p>bottom</p>");
    for (const char* name : {"config.ini", "posted.log"}) {
        WriteEtc(name, name == std::string("config.ini")
                           ? "[CONFIG]\r\nAUTO=1\r\n"
                           : "[[MOVIE_Y]]\talice\tFC2\tid\tb\tv1\t2024/01/01 00:00:00\r\n");
        std::filesystem::resize_file(Etc(name), platform::kDataFileSizeLimit + 1);
    }
    Start();

    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(messages[0],
              QStringLiteral(
                  "ファイルを読み込めませんでした:\n%1 (64 MB を超えています)\n%2 (64 MB を超えています)\n"
                  "これらのファイルは書き換えずにそのまま残します。")
                  .arg(FullName("config.ini"), FullName("posted.log")));
    EXPECT_FALSE(form->chkAuto->isChecked());
    EXPECT_TRUE(form->slPostedLog.empty());
    EXPECT_EQ(form->memFree2->toPlainText(), QStringLiteral("<p>bottom</p>"));
    form->chkAuto->setChecked(true);
    CloseAndEnd();
    EXPECT_EQ(std::filesystem::file_size(Etc("config.ini")), platform::kDataFileSizeLimit + 1);
    EXPECT_EQ(std::filesystem::file_size(Etc("posted.log")), platform::kDataFileSizeLimit + 1);
    EXPECT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
}

TEST_F(MainWindowFileFailures, FolderInPlaceOfAFileIsReportedAndLeftStanding) {
    WriteEtc("free2.dat", "kept");
    std::filesystem::create_directories(Etc("free1.dat") / "inside");
    Start();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(
        messages[0].contains(FullName("free1.dat") + QStringLiteral(" (ファイルではなくフォルダーです)")))
        << messages[0].toStdString();
    CloseAndEnd();
    EXPECT_TRUE(std::filesystem::is_directory(Etc("free1.dat") / "inside"));
    EXPECT_EQ(ReadAll(Etc("free2.dat")), "kept\r\n");
    EXPECT_EQ(messages.size(), 1);
}

// A close whose every save fails (the ".\etc" folder cannot exist) gives one box naming each file in
// the order of the saves, by its full path.
TEST_F(MainWindowFileFailures, EveryFailedSaveOfACloseIsNamedInOneBox) {
    WriteAll(program.path() / "etc", "a file where the folder should be");
    Start();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    CloseAndEnd();
    ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
    QStringList expected{QStringLiteral("ファイルを保存できませんでした:")};
    for (const char* name :
         {"category.lst", "bloglist.dat", "taccounts.dat", "config.ini", "free1.dat", "free2.dat"})
        expected << FullName(name);
    EXPECT_EQ(messages[0], expected.join(u'\n'));
}

} // namespace
