#include "updater/interrupted_update.h"

#include "file_bytes.h"
#include "installed_release_writer.h"
#include "killed_commit.h"
#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"
#include "updater/installed_release.h"

#include <gtest/gtest.h>

#include <set>

namespace fs = std::filesystem;
using updater::InterruptedUpdate;

namespace {

const std::vector<std::string> kReleaseFiles = {"Quorvel", "etc/newslist.dat", "etc/added.dat"};
const std::vector<std::string> kCommitted = {"Quorvel", "etc/newslist.dat", "etc/added.dat", "release.manifest",
                                             "release.manifest.sig"};

// A program folder with release 274 installed and release 275 staged beside it, ready to commit.
class InterruptedUpdateTest : public ::testing::Test {
protected:
    InterruptedUpdateTest()
        : folder_(fs::temp_directory_path() / ("interrupted-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {}
    ~InterruptedUpdateTest() override { fs::remove_all(folder_); }

    void StageRelease275OverRelease274() {
        fs::remove_all(folder_);
        WriteFile(folder_ / "Quorvel", "program 274");
        WriteFile(folder_ / "etc" / "newslist.dat", "news 274");
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "etc/newslist.dat"});
        fakes::ReleaseFiles files;
        for (const std::string& path : kReleaseFiles)
            files.emplace_back(path, path + " 275");
        const std::string manifest = fakes::ReleaseManifestText(275, files);
        for (const auto& [path, bytes] : files)
            WriteFile(Staged(path), bytes);
        WriteFile(Staged("release.manifest"), manifest);
        WriteFile(Staged("release.manifest.sig"), maker_.sign(manifest));
    }

    fs::path Staged(const std::string& path) const { return folder_ / (path + ".download"); }

    // Every file is of one release, the installed signed manifest holds each of them, and nothing of
    // the commit is left in the folder. Answers the release found.
    int WholeRelease() const {
        const int release = ReadAll(folder_ / "Quorvel") == "program 274" ? 274 : 275;
        EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), release);
        if (release == 274) {
            EXPECT_EQ(ReadAll(folder_ / "etc" / "newslist.dat"), "news 274");
            EXPECT_FALSE(fs::exists(folder_ / "etc" / "added.dat"));
        }
        for (const std::string& path : release == 274 ? std::vector<std::string>{"Quorvel", "etc/newslist.dat"}
                                                       : kReleaseFiles)
            EXPECT_TRUE(updater::InstalledFileIsReleased(folder_, path, maker_.publicKeyBase64())) << path;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".previous") || name.ends_with(".journal")) << entry.path();
        }
        return release;
    }

    SigningKey maker_;
    fs::path folder_;
};

} // namespace

// However the commit is cut short, the next start finds every file of one release and says which.
TEST_F(InterruptedUpdateTest, ACommitKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    std::set<int> releasesSeen;
    int step = 1;
    for (;; ++step) {
        SCOPED_TRACE(step);
        StageRelease275OverRelease274();
        if (!CommitKilledAfterStep(folder_, kCommitted, step))
            break;

        const InterruptedUpdate outcome = updater::FinishInterruptedUpdate(folder_);

        const int release = WholeRelease();
        releasesSeen.insert(release);
        EXPECT_NE(outcome, InterruptedUpdate::NotRecovered);
        if (outcome != InterruptedUpdate::None) {
            EXPECT_EQ(outcome, release == 274 ? InterruptedUpdate::Undone : InterruptedUpdate::Finished);
        }
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);
    }
    EXPECT_GT(step, static_cast<int>(kCommitted.size()) * 2);
    EXPECT_EQ(releasesSeen, (std::set<int>{274, 275}));
    EXPECT_EQ(WholeRelease(), 275);
}

TEST_F(InterruptedUpdateTest, AFolderWithoutAnInterruptedUpdateIsLeftAlone) {
    StageRelease275OverRelease274();
    EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);
    EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
    EXPECT_TRUE(fs::exists(Staged("Quorvel")));
}

// A journal that does not read back is not guessed at: the files stay as they are and the start says
// that the update could not be finished or undone.
TEST_F(InterruptedUpdateTest, ADamagedJournalIsToldAndChangesNothing) {
    StageRelease275OverRelease274();
    ASSERT_TRUE(CommitKilledAfterStep(folder_, kCommitted, 3));
    fs::path journal;
    for (const auto& entry : fs::directory_iterator(folder_)) {
        if (entry.path().extension() == ".journal")
            journal = entry.path();
    }
    ASSERT_FALSE(journal.empty());
    for (const std::string& damage : {std::string("garbage\n"), std::string("update\nbegun\nold ../outside\n")}) {
        SCOPED_TRACE(damage);
        WriteFile(journal, damage);
        const std::string program = ReadAll(folder_ / "Quorvel");

        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::NotRecovered);

        EXPECT_EQ(ReadAll(journal), damage);
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), program);
    }
}
