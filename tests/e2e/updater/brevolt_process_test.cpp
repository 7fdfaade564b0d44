#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The "main program" the updater installs and starts: a script that leaves a mark of where it ran.
constexpr char kMainProgram[] = "#!/bin/sh\npwd > started.txt\n";

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitForFile(const fs::path& file, std::chrono::seconds timeout) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(file) || fs::file_size(file) == 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class BrevoltProcessTest : public ::testing::Test {
protected:
    BrevoltProcessTest()
        : folder_(fs::temp_directory_path() / ("brevolt-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          updates_(server_, [this](const std::string& bytes) { return maker_.sign(bytes); }) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "etc");
        std::ofstream(folder_ / "etc" / "config.ini", std::ios::binary)
            << "[SERVICES]\r\nUPDATE_PUBLIC_KEY=" << maker_.publicKeyBase64() << "\r\n";
    }
    ~BrevoltProcessTest() override { fs::remove_all(folder_); }

    // Runs Brevolt to its end; false when it did not end within the time-out.
    bool runBrevolt(const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUORVEL_PROGRAM_DIR"), QString::fromStdString(folder_.string()));
        environment.insert(QStringLiteral("QUORVEL_RUNTIME_DIR"), QString::fromStdString((folder_ / "run").string()));
        environment.insert(QStringLiteral("QUORVEL_TIME_SCALE"), QStringLiteral("0.001"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(BREVOLT_PATH), arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    }

    SigningKey maker_;
    fakes::FakeServer server_;
    fs::path folder_;
    fakes::UpdateServerFake updates_;
};

} // namespace

TEST_F(BrevoltProcessTest, InstallsTheUpdateAndStartsTheCheckedMainProgram) {
    updates_.setList("275\r\n.\\Quorvel\r\n.\\etc\\newslist.dat\r\n");
    updates_.addFile("Quorvel", kMainProgram);
    updates_.addFile("newslist.dat", "news");

    ASSERT_TRUE(runBrevolt({QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")}));

    EXPECT_EQ(ReadFile(folder_ / "etc" / "newslist.dat"), "news");
    ASSERT_TRUE(WaitForFile(folder_ / "started.txt", std::chrono::seconds(10)));
    std::string startedIn = ReadFile(folder_ / "started.txt");
    EXPECT_EQ(fs::path(startedIn.substr(0, startedIn.find('\n'))), fs::canonical(folder_));
}

TEST_F(BrevoltProcessTest, OnlyCompleteSignedFilesInsideTheFolderAreInstalled) {
    for (const char* name : {"missing.txt", "forged.txt"})
        std::ofstream(folder_ / name, std::ios::binary) << "old";
    updates_.setList("275\r\n.\\missing.txt\r\n.\\forged.txt\r\n..\\escape.txt\r\n/abs.txt\r\n.\\good.txt\r\n");
    updates_.addFailingFile("missing.txt", "new", fakes::Reply::Status(404));
    updates_.addFileWithWrongSignature("forged.txt", "new");
    updates_.addFile("escape.txt", "escaped");
    updates_.addFile("abs.txt", "absolute");
    updates_.addFile("good.txt", "good");

    ASSERT_TRUE(runBrevolt({QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")}));

    EXPECT_EQ(ReadFile(folder_ / "missing.txt"), "old");
    EXPECT_EQ(ReadFile(folder_ / "forged.txt"), "old");
    EXPECT_EQ(ReadFile(folder_ / "good.txt"), "good");
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "escape.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_TRUE(server_.requestsTo("update.localhost", "/up/escape.txt").empty());
    EXPECT_TRUE(server_.requestsTo("update.localhost", "/up/abs.txt").empty());
}

TEST_F(BrevoltProcessTest, AMainProgramWithoutTheMakersSignatureIsNotStarted) {
    updates_.setList("275\r\n");
    std::ofstream(folder_ / "Quorvel", std::ios::binary) << kMainProgram;
    fs::permissions(folder_ / "Quorvel", fs::perms::owner_all);
    std::ofstream(folder_ / "Quorvel.sig", std::ios::binary) << SigningKey().sign(kMainProgram);

    ASSERT_TRUE(runBrevolt({QString::fromStdString(updates_.baseAddress()), QStringLiteral("./Quorvel")}));

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(fs::exists(folder_ / "started.txt"));
    // A list with only the build line downloads nothing.
    EXPECT_EQ(server_.requests().size(), 1u);
}

TEST_F(BrevoltProcessTest, WithoutAnHttpAddressItEndsAtOnceAndFetchesNothing) {
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("ftp://update.localhost/up/"),
                                                                    QStringLiteral("./Quorvel")}}) {
        ASSERT_TRUE(runBrevolt(arguments));
        EXPECT_TRUE(server_.requests().empty());
    }
}
