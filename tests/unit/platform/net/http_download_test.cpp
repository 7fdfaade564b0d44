/*
 * Tests HttpClient::downloadToFile with a fixture that places a file holding an old body, with
 * mode 0744, in a temporary folder, alongside a client built from the Updater preset. Each test
 * then checks the target. On success it is replaced whole and keeps its mode. On any failure,
 * time-out, oversized answer or answer over the given bound it is left untouched. No temporary
 * file may remain beside it in any case.
 */
#include "platform/net/http_client.h"
#include "tests/fakes/fake_server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using fakes::FakeServer;
using fakes::Reply;
using platform::HttpClient;
using platform::HttpSettings;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class HttpDownload : public ::testing::Test {
  protected:
    // folder can be built from dir here because members are initialised in declaration order, and
    // dir is declared first. target then depends on folder in the same way.
    HttpDownload() : folder(dir.path().toStdString()), target(folder / "Quorvel.exe") {
        WriteFile(target, "old build");
        // owner_all plus group and others read is 0744, the mode the success test expects to
        // survive the replacement.
        fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    // Nothing but the target is left in the folder.
    void expectNoTemporaryFiles() const {
        // Any partial or temporary file left in the folder shows up as an entry other than target
        // and fails the check.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path(), target);
    }

    QTemporaryDir dir;
    fs::path folder;
    fs::path target;
    FakeServer server;
    HttpClient client{HttpSettings::Updater()};
};

} // namespace

TEST_F(HttpDownload, CompleteBodyReplacesTheFileAndKeepsItsMode) {
    // The length is passed explicitly so the bytes after the embedded NUL are kept. The CR LF and
    // high bytes would show any text-mode or C-string handling as a mismatch.
    const std::string bytes("new\0build\r\n\x88\x9F", 14);
    server.get("update.localhost", "/up/Quorvel.exe",
               Reply::Page(bytes).withContentType("application/octet-stream"));

    const auto response = client.downloadToFile(server.url("update.localhost", "/up/Quorvel.exe"), target);

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    // The answer goes to the file, so the body in the response stays empty.
    EXPECT_EQ(response.body, "");
    EXPECT_EQ(ReadFile(target), bytes);
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    expectNoTemporaryFiles();
}

TEST_F(HttpDownload, FollowsARedirectToTheFile) {
    server.get("*", "/up/a.dat", Reply::Redirect("/mirror/a.dat"));
    server.get("*", "/mirror/a.dat", Reply::Page("mirrored"));
    const fs::path fresh = folder / "a.dat";

    // The mask is cleared around the call so that the mode checked below reflects what the client
    // chose for a new file, not what the process mask removed. The old mask is restored right
    // after the call.
    const mode_t umask = ::umask(0);
    const auto response = client.downloadToFile(server.url("update.localhost", "/up/a.dat"), fresh);
    ::umask(umask);

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(ReadFile(fresh), "mirrored");
    // A new file is the user's alone, whatever the umask.
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// Each failure kind gets a fresh client: cut stops the body partway, missing is a 404 and drop
// closes at once. In every case the old file must stay as it was and no temporary may remain.
TEST_F(HttpDownload, FailureLeavesTheInstalledFileAsItWas) {
    Reply cut = Reply::Page(std::string(10000, 'n'));
    cut.cutAfter = 4000;
    server.get("*", "/cut", cut);
    server.get("*", "/missing", Reply::Status(404, "no such file"));
    server.get("*", "/drop", Reply::Dropped());
    for (const char* path : {"/cut", "/missing", "/drop"}) {
        HttpClient fresh(HttpSettings::Updater());
        const auto response = fresh.downloadToFile(server.url("update.localhost", path), target);
        EXPECT_FALSE(response.ok()) << path;
        EXPECT_FALSE(response.error.empty()) << path;
        EXPECT_EQ(ReadFile(target), "old build") << path;
        expectNoTemporaryFiles();
    }
}

TEST_F(HttpDownload, TimeOutLeavesTheInstalledFileAsItWas) {
    server.get("*", "/slow", Reply::Held());
    client.settings().readTimeout = std::chrono::milliseconds(150);

    const auto response = client.downloadToFile(server.url("update.localhost", "/slow"), target);
    server.release();

    EXPECT_TRUE(response.timedOut);
    EXPECT_EQ(ReadFile(target), "old build");
    expectNoTemporaryFiles();
}

// The parent folder does not exist. The call must fail before any request reaches the server, and
// it must not create the folder.
TEST_F(HttpDownload, MissingFolderIsAFailureNotACrash) {
    server.get("*", "/file", Reply::Page("x"));
    const auto response =
        client.downloadToFile(server.url("update.localhost", "/file"), folder / "none" / "f.txt");
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(fs::exists(folder / "none"));
    EXPECT_TRUE(server.requests().empty());
}

// The answer announces a size one byte over the file bound. The client must refuse it with
// tooLarge and leave the old file.
TEST_F(HttpDownload, AnswerAnnouncedBeyondTheFileBoundIsRefusedAndTheFileKept) {
    server.get("*", "/huge", Reply::Flood(platform::AnswerSizeBound(platform::AnswerKind::File) + 1, true));

    const auto response = client.downloadToFile(server.url("update.localhost", "/huge"), target);

    EXPECT_TRUE(response.tooLarge);
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(ReadFile(target), "old build");
    expectNoTemporaryFiles();
}

// The body is 9 bytes long, so a bound of 8 fails and leaves the old file, while a bound of 9
// admits it. The bound is therefore inclusive.
TEST_F(HttpDownload, AGivenBoundAdmitsItsSizeAndNotOneByteMore) {
    server.get("*", "/file", Reply::Page("new build"));

    EXPECT_FALSE(client.downloadToFile(server.url("update.localhost", "/file"), target, 8).ok());
    EXPECT_EQ(ReadFile(target), "old build");
    EXPECT_TRUE(client.downloadToFile(server.url("update.localhost", "/file"), target, 9).ok());
    EXPECT_EQ(ReadFile(target), "new build");
    expectNoTemporaryFiles();
}

TEST_F(HttpDownload, SlowDownloadThatKeepsMovingOutlivesTheReadTimeOut) {
    // Gaps a twentieth of the time-out, the whole answer twice as long as it.
    const std::string body(40, 'b');
    server.get("*", "/slow", Reply::Trickle(body, std::chrono::milliseconds(50)));
    client.settings().readTimeout = std::chrono::milliseconds(1000);

    // The download must succeed even though the whole transfer takes longer than the read
    // time-out, because no single gap between bytes reaches it.
    const auto response = client.downloadToFile(server.url("update.localhost", "/slow"), target);

    ASSERT_TRUE(response.ok()) << response.error;
    EXPECT_EQ(ReadFile(target), body);
}
