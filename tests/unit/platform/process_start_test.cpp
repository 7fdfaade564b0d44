/*
 * Tests StartProcess, which launches a program with an argument list in a given working folder,
 * and the helpers that hand an address or a local file on to the desktop. The OpenTest fixture
 * swaps the desktop opener for one that records each URL and reports success, then puts the
 * default back in TearDown. The last test runs without that fixture and expects this console test
 * program to have nothing to open with.
 */
#include "platform/process_start.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace platform;

namespace {

// Waits (bounded) for a file a detached process makes; the limit only keeps a broken test from hanging.
bool AppearsWithin(const fs::path& file, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(file)) {
        // The file is checked every 10 ms until the deadline.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class OpenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Recording every URL lets the tests count what got past the checks.
        SetUrlOpenerForTests([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    // An empty function puts the default opener back for the tests that follow.
    void TearDown() override { SetUrlOpenerForTests({}); }

    std::vector<QUrl> opened;
};

} // namespace

TEST(StartProcess, ArgumentsReachTheProgramAsTheyAreInItsWorkingFolder) {
    TempFolder folder;
    // The name is full of shell metacharacters. If it passed through a shell, the command
    // substitution would create "pwned" and the file would get another name.
    const std::string name = "a;b $(touch pwned) `x` 'q\" *";
    ASSERT_TRUE(StartProcess("/usr/bin/touch", {name}, folder.path()));
    // The program is started detached, so the test polls for the file it makes.
    EXPECT_TRUE(AppearsWithin(folder / name, std::chrono::seconds(20)));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST(StartProcess, MissingProgramIsReportedAsNotStarted) {
    TempFolder folder;
    EXPECT_FALSE(StartProcess(folder / "no-such-program", {}, folder.path()));
    // An empty program path is refused as well.
    EXPECT_FALSE(StartProcess("", {}, folder.path()));
}

TEST_F(OpenTest, OnlyHttpAndHttpsAddressesAreHandedOn) {
    EXPECT_TRUE(OpenAddressInBrowser("http://blog.fc2.localhost/entry?id=1"));
    EXPECT_TRUE(OpenAddressInBrowser("HTTPS://example.localhost:8443/"));
    // Refused addresses include schemes other than http and https, an http address with no host,
    // and text with no scheme at all.
    const char* refused[] = {"",
                             "ftp://example.localhost/",
                             "file:///etc/passwd",
                             "javascript:alert(1)",
                             "mailto:a@example.localhost",
                             "http://",
                             "example.localhost/page",
                             "/etc/passwd"};
    for (const char* address : refused)
        EXPECT_FALSE(OpenAddressInBrowser(address)) << address;
    // Refused addresses never reach the opener, so only the two accepted ones are recorded; the
    // scheme check ignores case, as "HTTPS" shows.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].toString(), QStringLiteral("http://blog.fc2.localhost/entry?id=1"));
    EXPECT_EQ(opened[1].host(), QStringLiteral("example.localhost"));
    EXPECT_EQ(opened[1].port(), 8443);
}

TEST_F(OpenTest, ShiftJisBytesInAnAddressArePercentEncoded) {
    // Bytes that are not UTF-8 are kept as bytes and percent-encoded, not decoded.
    ASSERT_TRUE(OpenAddressInBrowser("http://example.localhost/search?q=\x82\xA0"));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toEncoded(), QByteArray("http://example.localhost/search?q=%82%A0"));
}

TEST_F(OpenTest, LocalFileMustBeAnExistingRegularFile) {
    TempFolder folder;
    WriteAll(folder / "preview.html", "<html></html>");
    // Only an existing regular file is handed on, as a file URL; a missing path, a folder and an
    // empty path are refused.
    EXPECT_TRUE(OpenLocalFile(folder / "preview.html"));
    EXPECT_FALSE(OpenLocalFile(folder / "missing.html"));
    EXPECT_FALSE(OpenLocalFile(folder.path()));
    EXPECT_FALSE(OpenLocalFile(""));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString((folder / "preview.html").string())));
}

TEST(OpenWithoutDesktop, ConsoleApplicationHasNoBrowserToHandTo) {
    // With no test opener installed, the default opener has no desktop here and reports failure.
    EXPECT_FALSE(OpenAddressInBrowser("http://example.localhost/"));
}
