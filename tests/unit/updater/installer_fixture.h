/*
 * Gives each installer test a program folder named after the test inside a temporary base, a fake
 * update server whose manifests the test key signs, and an HTTP client. install() builds an
 * UpdateInstaller from the server address and the matching public key, and its callbacks keep the
 * line count and each started line. Helpers lay down a signed release 274 and check afterwards
 * that it stayed whole and that no working file was left.
 */
#pragma once

#include "file_bytes.h"
#include "installed_release_writer.h"
#include "platform/net/http_client.h"
#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"
#include "tests/unit/platform/temp_folder.h"
#include "updater/installed_release.h"
#include "updater/update_installer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// A program folder of its own for each test, the maker's update server and the installer between them.
class UpdateInstallerTest : public ::testing::Test {
  protected:
    // folder_ is built from base_, which is declared before it and so already exists; the first
    // server_ is replaced at once by NewServer.
    UpdateInstallerTest()
        : folder_(base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          server_(std::make_unique<fakes::FakeServer>()) {
        NewServer();
        // Clears anything that an earlier run of a test with the same name left behind.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~UpdateInstallerTest() override { std::filesystem::remove_all(folder_); }

    // A fresh update server with nothing on it.
    void NewServer() {
        // The old fake is dropped before the server it was built on is replaced.
        updates_.reset();
        server_ = std::make_unique<fakes::FakeServer>();
        updates_ = std::make_unique<fakes::UpdateServerFake>(
            *server_, [this](const std::string& bytes) { return maker_.sign(bytes); });
    }

    // Runs the installer; answers its failure, nothing when it installed.
    std::optional<updater::UpdateFailure> install() {
        // Cleared on every call so that started_ holds the lines of the last install only.
        started_.clear();
        updater::UpdateInstaller installer({updates_->baseAddress(), publicKey_}, folder_, http_);
        return installer.Install(
            {[this](int count) { lineCount_ = count; },
             [this](int number, const std::string& name) { started_.emplace_back(number, name); }});
    }

    // An installation of release 274: the program and a data file.
    void InstallRelease274() {
        WriteFile(folder_ / "Quorvel", "program 274");
        WriteFile(folder_ / "etc" / "newslist.dat", "news 274");
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "etc/newslist.dat"});
    }

    void ExpectRelease274Untouched() {
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
        EXPECT_EQ(ReadAll(folder_ / "etc" / "newslist.dat"), "news 274");
        EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), 274);
        EXPECT_TRUE(updater::InstalledFileIsReleased(folder_, "Quorvel", maker_.publicKeyBase64()));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            // No .download or .previous working file may remain anywhere under the folder.
            EXPECT_EQ(name.find(".download"), std::string::npos) << entry.path();
            EXPECT_EQ(name.find(".previous"), std::string::npos) << entry.path();
        }
    }

    std::size_t FileRequests() const { return updates_->fileRequests().size(); }

    SigningKey maker_;
    // Taken from maker_, which must stay declared before it.
    std::string publicKey_ = maker_.publicKeyBase64();
    TempFolder base_;
    std::filesystem::path folder_;
    std::unique_ptr<fakes::FakeServer> server_;
    std::unique_ptr<fakes::UpdateServerFake> updates_;
    platform::HttpClient http_;
    // Stays -1 until the installer reports a count.
    int lineCount_ = -1;
    std::vector<std::pair<int, std::string>> started_;
};
