#include "run/automatic_log.h"

#include "platform/codepage932.h"
#include "schedule/schedule_time.h"
#include "tests/unit/platform/temp_folder.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What stands where the log goes.
enum class InItsPlace { Nothing, RegularFile, PipeWithReader, PipeWithoutReader, LinkToAFile, Folder };

struct PlaceCase {
    const char* name;
    InItsPlace place;
    // Why the log is refused; empty when it is written.
    const char* reason;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.name;
}

class AutomaticLogPlace : public ::testing::TestWithParam<PlaceCase> {
  protected:
    void SetUp() override {
        schedule::SetWallClockForTests([] { return *schedule::ReadDueTime("2021/03/04 05:06:07"); });
    }
    void TearDown() override {
        schedule::SetWallClockForTests({});
        if (reader >= 0)
            ::close(reader);
    }

    // Puts the case's thing where the log goes.
    void Arrange(InItsPlace place) {
        switch (place) {
        case InItsPlace::Nothing:
            break;
        case InItsPlace::RegularFile:
            WriteAll(log, "earlier\r\n");
            break;
        case InItsPlace::PipeWithReader:
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
            reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            break;
        case InItsPlace::PipeWithoutReader:
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
            break;
        case InItsPlace::LinkToAFile:
            WriteAll(target, "kept\r\n");
            fs::create_symlink(target, log);
            break;
        case InItsPlace::Folder:
            fs::create_directory(log);
            break;
        }
    }

    TempFolder folder;
    const fs::path log = folder / "automatic.log";
    const fs::path target = folder / "elsewhere.log";
    int reader = -1;
};

// The log is appended to a regular file alone. Anything else in its place is refused at once: a pipe is
// never waited on (without a reader it would hold the window until one came) and a link never followed.
// The status line then tells the message, that the log could not be saved, and why.
TEST_P(AutomaticLogPlace, OnlyARegularFileIsWrittenAndARefusalIsTold) {
    const PlaceCase& c = GetParam();
    Arrange(c.place);
    QLabel statusLine;
    const run::AutomaticLog automaticLog(&statusLine, log);
    automaticLog.Write(
        {widgets::msgbox::Kind::Error, QStringLiteral("title"), QStringLiteral("保存できません\nB.txt")});

    const QString told = QStringLiteral("2021/03/04 05:06:07 保存できません B.txt");
    const std::string entry =
        platform::QStringToSjis(QStringLiteral("2021/03/04 05:06:07\t保存できません B.txt\r\n"));
    const std::string reason = c.reason;
    if (reason.empty()) {
        EXPECT_EQ(statusLine.text().toStdString(), told.toStdString());
        EXPECT_EQ(ReadAll(log), (c.place == InItsPlace::RegularFile ? "earlier\r\n" : "") + entry);
        if (c.place == InItsPlace::Nothing) {
            EXPECT_EQ(fs::status(log).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        }
        return;
    }
    EXPECT_EQ(statusLine.text().toStdString(), told.toStdString() + " / ファイルを保存できませんでした: " +
                                                   log.string() + " (" + reason + ")");
    if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "the pipe got the entry";
    }
    if (c.place == InItsPlace::LinkToAFile) {
        EXPECT_EQ(ReadAll(target), "kept\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, AutomaticLogPlace,
    ::testing::Values(PlaceCase{"Nothing", InItsPlace::Nothing, ""},
                      PlaceCase{"RegularFile", InItsPlace::RegularFile, ""},
                      PlaceCase{"PipeWithReader", InItsPlace::PipeWithReader, "通常のファイルではありません"},
                      PlaceCase{"PipeWithoutReader", InItsPlace::PipeWithoutReader,
                                "通常のファイルではありません"},
                      PlaceCase{"LinkToAFile", InItsPlace::LinkToAFile, "シンボリックリンクです"},
                      PlaceCase{"Folder", InItsPlace::Folder, "ファイルではなくフォルダーです"}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

} // namespace
