#pragma once

#include "installed_release_writer.h"
#include "killed_commit.h"
#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"
#include "tests/support/file_wait.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// A program folder holding release 274, whose main program is a script that notes its release in
// "started.txt" when it runs, and the maker's update server.
class UpdaterFixture : public ::testing::Test {
  protected:
    UpdaterFixture()
        : folder_(base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          updates_(server_, [this](const std::string& bytes) { return maker_.sign(bytes); }) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "etc");
        WriteConfig(maker_.publicKeyBase64());
        Write("Quorvel", MainProgram(274));
        std::filesystem::permissions(folder_ / "Quorvel", std::filesystem::perms::owner_all);
        Write("etc/newslist.dat", "news 274");
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "etc/newslist.dat"});
    }
    ~UpdaterFixture() override { std::filesystem::remove_all(folder_); }

    static std::string MainProgram(int release) {
        return "#!/bin/sh\necho " + std::to_string(release) + " >> started.txt\n";
    }

    // Release 275 on the server: the two programs and a data file.
    void PublishRelease275() { PublishRelease275(updates_); }
    static void PublishRelease275(fakes::UpdateServerFake& updates) {
        updates.setList("275\r\n.\\Quorvel\r\n.\\Brevolt\r\n.\\etc\\newslist.dat\r\n");
        updates.addFile("Quorvel", MainProgram(275));
        updates.addFile("Brevolt", "updater 275");
        updates.addFile("etc/newslist.dat", "news 275");
        updates.publishRelease(275);
    }

    // The files of release 275 with its signed manifest, the manifest last, as an update commits them.
    CommittedFiles Release275Committed() const {
        fakes::ReleaseFiles files = {{"Quorvel", MainProgram(275)}, {"etc/newslist.dat", "news 275"}};
        const std::string manifest = fakes::ReleaseManifestText(275, files);
        files.emplace_back("release.manifest", manifest);
        files.emplace_back("release.manifest.sig", maker_.sign(manifest));
        return files;
    }

    void WriteConfig(const std::string& publicKey) {
        Write("etc/config.ini", "[SERVICES]\r\nUPDATE_PUBLIC_KEY=" + publicKey + "\r\n");
    }

    void Write(const std::string& path, const std::string& bytes) {
        std::ofstream(folder_ / path, std::ios::binary) << bytes;
    }

    std::string Read(const std::string& path) const {
        std::ifstream in(folder_ / path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The releases of the main programs started so far, once one has started; "" when none did
    // within the time-out.
    std::string StartedReleases(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const {
        return WaitForFile(folder_ / "started.txt", timeout) ? Read("started.txt") : std::string();
    }

    void ExpectRelease274Untouched() const {
        EXPECT_EQ(Read("Quorvel"), MainProgram(274));
        EXPECT_EQ(Read("etc/newslist.dat"), "news 274");
        EXPECT_EQ(Read("release.manifest").rfind("release 274\n", 0), 0u);
    }

    SigningKey maker_;
    fakes::FakeServer server_;
    TempFolder base_;
    std::filesystem::path folder_;
    fakes::UpdateServerFake updates_;
};
