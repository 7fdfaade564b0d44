/*
 * Tests for the smaller schedule pieces. They cover tag recognition, field cleaning, ticked-site
 * tags, picking a due row and moving it to the sent list, web-address checks, scheduler settings
 * in an INI file, and clearing the posted log. The settings and log tests work on files in a
 * TempFolder and compare the bytes written.
 */
#include "schedule/schedule_posted_log.h"
#include "schedule/schedule_row.h"
#include "schedule/schedule_sent.h"
#include "schedule/schedule_settings.h"

#include "platform/data_file.h"
#include "platform/ini_file.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace schedule;

namespace {

TEST(ScheduleTweetKbn, TagsCompareWholeAndCaseSensitive) {
    EXPECT_EQ(TweetKbnOf("[[MOVIE_Y]]"), TweetKbn::MovieY);
    EXPECT_EQ(TweetKbnOf("[[MOVIE_D]]"), TweetKbn::MovieD);
    EXPECT_EQ(TweetKbnOf("[[MOVIE_F]]"), TweetKbn::MovieF);
    EXPECT_EQ(TweetKbnOf("[[MOVIE_N]]"), TweetKbn::MovieN);
    EXPECT_EQ(TweetKbnOf("[[NEWS]]"), TweetKbn::News);
    EXPECT_EQ(TweetKbnOf("[[MERUZOU]]"), TweetKbn::Meruzou);
    // Only the exact tag strings map to a kind. Other letter case, surrounding blanks, an empty
    // string and plain text are all ordinary Tweets.
    for (const char* text : {"[[movie_y]]", " [[MOVIE_Y]]", "[[MOVIE_Y]] ", "", "hello"})
        EXPECT_EQ(TweetKbnOf(text), TweetKbn::Tweet) << text;
}

TEST(ScheduleField, TabAndLineBreaksBecomeBlanks) {
    // Each of tab, CR and LF becomes one blank, so "\r\n" gives two blanks. The pair \x95\x5C is
    // kept, its 0x5C byte included.
    EXPECT_EQ(CleanScheduleField("a\tb\r\nc\rd\ne"), "a b  c d e");
    EXPECT_EQ(CleanScheduleField("\x95\x5C"), "\x95\x5C");
}

TEST(ScheduleSites, TagsInSiteOrder) {
    // The site order is Y, D, F, N, so ticking the first, third and fourth gives the Y, F and N
    // tags.
    EXPECT_EQ(TickedVideoTags({true, false, true, true}),
              (std::vector<std::string_view>{kTagMovieY, kTagMovieF, kTagMovieN}));
    EXPECT_TRUE(TickedVideoTags({false, false, false, false}).empty());
}

TEST(ScheduleSent, FirstDueRowInListOrder) {
    const WallSeconds now = ToWallSeconds({2024, 6, 1, 12, 0, 0});
    const std::vector<ScheduleRow> rows = {{"a", "", "2024/13/01 00:00:00"},
                                           {"b", "", "2024/06/01 12:00:01"},
                                           {"c", "", "2024/06/01 11:00:00"},
                                           {"d", "", "2024/06/01 10:00:00"}};
    // At noon, "a" (month 13) is no time and "b" is a second ahead. "c" at 11:00 is the first due
    // row in list order, so the answer is index 2, though "d" is earlier.
    EXPECT_EQ(FirstDueRow(rows, now), 2u);
    // With only rows that are unreadable or not yet due, no row is returned.
    EXPECT_FALSE(FirstDueRow({rows[0], rows[1]}, now));
}

TEST(ScheduleSent, MoveKeepsKeywordAndScheduledTime) {
    ScheduleLists lists{{{"[[MOVIE_Y]]", "kw", "t1"}, {"x", "", "t2"}}, {{"old", "", "t0"}}};
    // Row 0 leaves pending, and a row with the given text as caption is appended to sent, keeping
    // keyword "kw" and time "t1".
    MoveRowToSent(lists, 0, "http://blog.localhost/1");
    EXPECT_EQ(lists.pending, (std::vector<ScheduleRow>{{"x", "", "t2"}}));
    EXPECT_EQ(lists.sent,
              (std::vector<ScheduleRow>{{"old", "", "t0"}, {"http://blog.localhost/1", "kw", "t1"}}));
    // An index past the end changes neither list.
    MoveRowToSent(lists, 5, "ignored");
    EXPECT_EQ(lists.sent.size(), 2u);
}

TEST(ScheduleSent, OnlyAWholeWebAddressOpens) {
    for (const char* text :
         {"http://blog.localhost/entry-1.html", "https://a.localhost/?p=1&q=2", "HTTP://A.localhost/"})
        EXPECT_TRUE(IsSingleWebAddress(text)) << text;
    // Only http or https, in any letter case, with the address as the whole text, passes. Words
    // before or after, a bare scheme, other schemes and non-ASCII bytes all fail.
    for (const char* text :
         {"", "[[MOVIE_Y]]", "see http://a.localhost/", "http://a.localhost/ x", "http://",
          "ftp://a.localhost/", "javascript:alert(1)", "file:///etc/passwd", "http://a.localhost/\x93\xFA"})
        EXPECT_FALSE(IsSingleWebAddress(text)) << text;
}

TEST(ScheduleSettings, DefaultsAndStoredValues) {
    TempFolder folder;
    platform::IniFile ini(folder / "config.ini");
    // A missing file reads as the default settings.
    EXPECT_EQ(ReadSchedulerSettings(ini), SchedulerSettings{});
    const SchedulerSettings stored{6, true, {false, true, true, false}};
    ASSERT_TRUE(WriteSchedulerSettings(ini, stored));
    EXPECT_EQ(ReadSchedulerSettings(ini), stored);
    // The file holds a [CONFIG] section with CR LF line ends and booleans written as 1 and 0.
    EXPECT_NE(ReadAll(folder / "config.ini").find("[CONFIG]\r\nINTERVAL=6\r\nSKIPNIGHT=1\r\nCHKSEL_Y=0\r\n"),
              std::string::npos);
}

TEST(ScheduleSettings, BadIntervalReadsAsDefault) {
    TempFolder folder;
    WriteAll(folder / "config.ini", "[CONFIG]\r\nINTERVAL=7\r\nSKIPNIGHT=x\r\nCHKSEL_Y=0\r\nCHKSEL_N=5\r\n");
    const SchedulerSettings read = ReadSchedulerSettings(platform::IniFile(folder / "config.ini"));
    // INTERVAL=7 falls back to 2, as -1 does below. SKIPNIGHT=x reads false, CHKSEL_Y=0 reads
    // unticked, and CHKSEL_N=5 reads ticked.
    EXPECT_EQ(read.interval, 2);
    EXPECT_FALSE(read.skipNight);
    EXPECT_FALSE(read.sites.youtube);
    EXPECT_TRUE(read.sites.niconico);
    WriteAll(folder / "config.ini", "[CONFIG]\r\nINTERVAL=-1\r\n");
    EXPECT_EQ(ReadSchedulerSettings(platform::IniFile(folder / "config.ini")).interval, 2);
}

TEST(SchedulePostedLog, ClearEmptiesTheListAndTheFile) {
    TempFolder folder;
    WriteAll(folder / "posted.log", "line\r\n");
    appdata::StringList log = {"line"};
    // The clear empties both the list and the file, but leaves an empty regular file in place;
    // clearing again still succeeds.
    EXPECT_TRUE(ClearPostedLog(log, folder / "posted.log"));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "posted.log"));
    EXPECT_EQ(ReadAll(folder / "posted.log"), "");
    EXPECT_TRUE(ClearPostedLog(log, folder / "posted.log"));
    EXPECT_EQ(ReadAll(folder / "posted.log"), "");
}

// A log that is a link (into a synchronised folder, say) stays one: the clear empties its target.
TEST(SchedulePostedLog, ClearKeepsALinkAndEmptiesItsTarget) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "etc");
    std::filesystem::create_directories(folder / "kept");
    WriteAll(folder / "kept" / "posted.log", "line\r\n");
    // The link's target is relative and resolves from etc/, so the check reads kept/posted.log
    // directly.
    std::filesystem::create_symlink("../kept/posted.log", folder / "etc" / "posted.log");
    appdata::StringList log = {"line"};
    EXPECT_TRUE(ClearPostedLog(log, folder / "etc" / "posted.log"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "etc" / "posted.log"));
    EXPECT_EQ(ReadAll(folder / "kept" / "posted.log"), "");
}

// Lines that could not be read at start were never seen: the file stays, and the clear says so.
TEST(SchedulePostedLog, AFileThatCouldNotBeReadIsNotDeleted) {
    TempFolder folder;
    WriteAll(folder / "posted.log", "unseen\r\n");
    {
        platform::ScopedReadFault fault(folder / "posted.log", EIO);
        // Under the fault the load returns no value.
        EXPECT_FALSE(appdata::LoadLinesFile(folder / "posted.log").has_value());
    }
    platform::TakeUnreportedUnreadable();
    appdata::StringList log = {"posted in this session"};
    // The clear returns false and the file keeps its bytes, though the in-memory list is still
    // emptied.
    EXPECT_FALSE(ClearPostedLog(log, folder / "posted.log"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(ReadAll(folder / "posted.log"), "unseen\r\n");
}

} // namespace
