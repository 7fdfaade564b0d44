#include "updater/update_installer.h"

#include "platform/http_client.h"
#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"
#include "updater/origin_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

class UpdateInstallerTest : public ::testing::Test {
protected:
    UpdateInstallerTest()
        : folder_(fs::temp_directory_path() / ("installer-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          updates_(server_, [this](const std::string& bytes) { return maker_.sign(bytes); }) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        http_.settings().readTimeout = std::chrono::milliseconds(1500);
    }
    ~UpdateInstallerTest() override { fs::remove_all(folder_); }

    // Runs the installer and answers the line numbers and file names it reported.
    std::vector<std::pair<int, std::string>> install(int* lineCount = nullptr) {
        std::vector<std::pair<int, std::string>> started;
        updater::UpdateInstaller installer({updates_.baseAddress(), maker_.publicKeyBase64()}, folder_, http_);
        installer.Install({[lineCount](int count) {
                               if (lineCount)
                                   *lineCount = count;
                           },
                           [&started](int number, const std::string& name) { started.emplace_back(number, name); }});
        return started;
    }

    SigningKey maker_;
    fakes::FakeServer server_;
    fs::path folder_;
    fakes::UpdateServerFake updates_;
    platform::HttpClient http_;
};

} // namespace

TEST_F(UpdateInstallerTest, InstallsListedFilesByNameIntoTheirFolders) {
    WriteFile(folder_ / "Quorvel", "old program");
    fs::permissions(folder_ / "Quorvel", fs::perms::owner_all);
    updates_.setList("275\r\n.\\Quorvel\r\n\r\n  .\\etc\\newslist.dat  \r\n");
    updates_.addFile("Quorvel", "new program");
    updates_.addFile("newslist.dat", "news");

    int lineCount = 0;
    auto started = install(&lineCount);

    EXPECT_EQ(lineCount, 4);
    EXPECT_EQ(started, (std::vector<std::pair<int, std::string>>{{1, "Quorvel"}, {3, "newslist.dat"}}));
    EXPECT_EQ(ReadFile(folder_ / "Quorvel"), "new program");
    EXPECT_EQ(fs::status(folder_ / "Quorvel").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(ReadFile(folder_ / "etc" / "newslist.dat"), "news");
    EXPECT_TRUE(updater::InstalledFileSignatureValid(folder_ / "Quorvel", maker_.publicKeyBase64()));
    EXPECT_EQ(server_.requestsTo("update.localhost", "/up/newslist.dat").size(), 1u);
}

TEST_F(UpdateInstallerTest, FailedOrUncheckedDownloadsLeaveTheInstalledFile) {
    updates_.setList("275\n.\\a.txt\n.\\b.txt\n.\\c.txt\n.\\d.txt\n.\\e.txt\n");
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt"})
        WriteFile(folder_ / name, std::string("old ") + name);
    updates_.addFailingFile("a.txt", "new a", fakes::Reply::Status(404));
    fakes::Reply truncated = fakes::Reply::Page("new b but longer");
    truncated.cutAfter = 5;
    updates_.addFailingFile("b.txt", "new b but longer", truncated);
    updates_.addFailingFile("c.txt", "new c", fakes::Reply::Held());
    updates_.addFileWithWrongSignature("d.txt", "new d");
    updates_.addFile("e.txt", "new e");

    install();

    EXPECT_EQ(ReadFile(folder_ / "a.txt"), "old a.txt");
    EXPECT_EQ(ReadFile(folder_ / "b.txt"), "old b.txt");
    EXPECT_EQ(ReadFile(folder_ / "c.txt"), "old c.txt");
    EXPECT_EQ(ReadFile(folder_ / "d.txt"), "old d.txt");
    EXPECT_EQ(ReadFile(folder_ / "e.txt"), "new e");
    for (const auto& entry : fs::directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".download"), std::string::npos) << entry.path();
}

TEST_F(UpdateInstallerTest, PathsLeadingOutsideAreSkipped) {
    updates_.setList("275\n..\\escape.txt\nC:\\drive.txt\n.\\inside.txt\n");
    updates_.addFile("escape.txt", "x");
    updates_.addFile("drive.txt", "x");
    updates_.addFile("inside.txt", "in");

    auto started = install();

    EXPECT_EQ(started, (std::vector<std::pair<int, std::string>>{{3, "inside.txt"}}));
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.txt"));
    EXPECT_TRUE(server_.requestsTo("update.localhost", "/up/escape.txt").empty());
    EXPECT_EQ(ReadFile(folder_ / "inside.txt"), "in");
}

TEST_F(UpdateInstallerTest, UnreachableOrBuildOnlyListInstallsNothing) {
    int lineCount = -1;
    EXPECT_TRUE(install(&lineCount).empty());
    EXPECT_EQ(lineCount, -1);

    updates_.setList("275\r\n");
    EXPECT_TRUE(install(&lineCount).empty());
    EXPECT_EQ(lineCount, 1);
    EXPECT_TRUE(fs::is_empty(folder_));
}
