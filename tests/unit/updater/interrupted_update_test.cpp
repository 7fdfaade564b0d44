#include "updater/interrupted_update.h"

#include "file_bytes.h"
#include "file_system_calls.h"
#include "installed_release_writer.h"
#include "killed_commit.h"
#include "signing_key.h"
#include "tests/fakes/update_server_fake.h"
#include "tests/unit/platform/temp_folder.h"
#include "updater/installed_release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using updater::InterruptedUpdate;

namespace {

const std::vector<std::string> kRelease274 = {"Quorvel", "etc/newslist.dat"};
const std::vector<std::string> kRelease275 = {"Quorvel", "etc/newslist.dat", "etc/added.dat",
                                              "newdir/sub/new.dat"};
// A release whose files are named as an update once named its working files.
const std::vector<std::string> kRelease275WithWorkingNames = {
    "Quorvel", "Quorvel.previous", "etc/newslist.dat", "etc/newslist.dat.download", "etc/added.dat"};

// A program folder with release 274 installed, ready to commit a release 275 over it.
class InterruptedUpdateTest : public ::testing::Test {
  protected:
    InterruptedUpdateTest()
        : folder_(base_ / ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}
    ~InterruptedUpdateTest() override { fs::remove_all(folder_); }

    void InstallRelease274() {
        fs::remove_all(folder_);
        WriteFile(folder_ / "Quorvel", "program 274");
        WriteFile(folder_ / "etc" / "newslist.dat", "news 274");
        WriteInstalledRelease(folder_, maker_, 274, kRelease274);
    }

    // The files of release 275 and its signed manifest, the manifest last, as an update commits them.
    CommittedFiles Release275(const std::vector<std::string>& paths) const {
        fakes::ReleaseFiles files;
        for (const std::string& path : paths)
            files.emplace_back(path, path + " 275");
        const std::string manifest = fakes::ReleaseManifestText(275, files);
        files.emplace_back("release.manifest", manifest);
        files.emplace_back("release.manifest.sig", maker_.sign(manifest));
        return files;
    }

    // Every file is of one release, the installed signed manifest holds each of them, and nothing of
    // the commit is left in the folder. Answers the release found.
    int WholeRelease(const std::vector<std::string>& release275) const {
        const int release = ReadAll(folder_ / "Quorvel") == "program 274" ? 274 : 275;
        EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), release);
        if (release == 274) {
            EXPECT_EQ(ReadAll(folder_ / "etc" / "newslist.dat"), "news 274");
            EXPECT_FALSE(fs::exists(folder_ / "newdir"));
            for (const std::string& path : release275) {
                if (std::find(kRelease274.begin(), kRelease274.end(), path) == kRelease274.end()) {
                    EXPECT_FALSE(fs::exists(folder_ / path)) << path;
                }
            }
        }
        for (const std::string& path : release == 274 ? kRelease274 : release275)
            EXPECT_TRUE(updater::InstalledFileIsReleased(folder_, path, maker_.publicKeyBase64())) << path;
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find("journal") == std::string::npos &&
                        name.find("update-work") == std::string::npos)
                << entry.path();
        }
        return release;
    }

    // However a commit of the release is cut short, the next start finds every file of one release
    // and says which; the files the user had beside it stay as they were.
    void KillTheCommitAtEveryStep(const std::vector<std::string>& release275,
                                  const std::vector<std::string>& usersOwn) {
        std::set<int> releasesSeen;
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE(step);
            InstallRelease274();
            for (const std::string& path : usersOwn)
                WriteFile(folder_ / path, "the user's own");
            if (!CommitKilledAfterStep(folder_, Release275(release275), step))
                break;

            const InterruptedUpdate outcome = updater::FinishInterruptedUpdate(folder_);

            const int release = WholeRelease(release275);
            releasesSeen.insert(release);
            EXPECT_NE(outcome, InterruptedUpdate::NotRecovered);
            if (outcome != InterruptedUpdate::None) {
                EXPECT_EQ(outcome, release == 274 ? InterruptedUpdate::Undone : InterruptedUpdate::Finished);
            }
            EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);
            for (const std::string& path : usersOwn)
                EXPECT_EQ(ReadAll(folder_ / path), "the user's own") << path;
        }
        EXPECT_GT(step, static_cast<int>(release275.size() + 2) * 2);
        EXPECT_EQ(releasesSeen, (std::set<int>{274, 275}));
        EXPECT_EQ(WholeRelease(release275), 275);
    }

    SigningKey maker_;
    TempFolder base_;
    fs::path folder_;
};

} // namespace

TEST_F(InterruptedUpdateTest, ACommitKilledAtAnyStepIsFinishedOrUndoneAtTheNextStart) {
    KillTheCommitAtEveryStep(kRelease275, {});
}

TEST_F(InterruptedUpdateTest, ACommitKilledAtAnyStepLeavesFilesNamedLikeItsWorkAlone) {
    KillTheCommitAtEveryStep(kRelease275WithWorkingNames,
                             {"etc/added.dat.previous", "Quorvel.download.previous"});
}

// Where the file system cannot exchange two names, the old file is kept by a second link, and where
// it has no hard links either, by a copy: every state of either way is finished or undone.
TEST_F(InterruptedUpdateTest, ACommitKilledAtAnyStepIsRecoveredWhereNamesCannotBeExchanged) {
    for (const FileSystemKind kind : kFileSystemKinds) {
        if (!kind.exchangeRefused)
            continue;
        SCOPED_TRACE(kind.what);
        FileSystemLacks lacks(kind);
        KillTheCommitAtEveryStep(kRelease275, {});
    }
}

// A released file that the next release turns into a folder ("skins" to "skins/blue.css", or to
// "skins/blue/dark.css"): however the commit is cut short, on any kind of file system, the next start
// finds the file of the one release or the folders of the other.
TEST_F(InterruptedUpdateTest, ACommitKilledAtAnyStepWhileAFileBecomesAFolderIsFinishedOrUndone) {
    for (const char* newFile : {"skins/blue.css", "skins/blue/dark.css"})
        for (const FileSystemKind kind : kFileSystemKinds) {
            SCOPED_TRACE(std::string(kind.what) + ", " + newFile);
            const std::vector<std::string> release275 = {"Quorvel", newFile};
            FileSystemLacks lacks(kind);
            std::set<int> releasesSeen;
            int step = 1;
            for (;; ++step) {
                SCOPED_TRACE(step);
                fs::remove_all(folder_);
                WriteFile(folder_ / "Quorvel", "program 274");
                WriteFile(folder_ / "skins", "skins 274");
                WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "skins"});
                if (!CommitKilledAfterStep(folder_, Release275(release275), step, {"skins"}))
                    break;

                const InterruptedUpdate outcome = updater::FinishInterruptedUpdate(folder_);

                const int release = ReadAll(folder_ / "Quorvel") == "program 274" ? 274 : 275;
                releasesSeen.insert(release);
                EXPECT_NE(outcome, InterruptedUpdate::NotRecovered);
                EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), release);
                if (release == 274) {
                    EXPECT_EQ(ReadAll(folder_ / "skins"), "skins 274");
                } else {
                    EXPECT_EQ(ReadAll(folder_ / newFile), std::string(newFile) + " 275");
                }
                EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
                EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);
            }
            EXPECT_GT(step, 8);
            EXPECT_EQ(releasesSeen, (std::set<int>{274, 275}));
            EXPECT_TRUE(fs::is_directory(folder_ / "skins"));
        }
}

// Where the old program is kept by a copy, a crash in the middle of it leaves part of a copy beside
// the old program, still in its place: the update is undone, and the part goes.
TEST_F(InterruptedUpdateTest, ACommitKilledWhileItCopiesTheOldProgramIsUndone) {
    InstallRelease274();
    ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275(kRelease275), 1));
    WriteFile(folder_ / ".update-work" / "kept-0", "progr");

    EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::Undone);

    EXPECT_EQ(WholeRelease(kRelease275), 274);
}

TEST_F(InterruptedUpdateTest, AFolderWithoutAnInterruptedUpdateIsLeftAlone) {
    InstallRelease274();
    EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);
    EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
}

// Without a journal no commit began: a working folder that could not be used (a link, a file, a
// folder others may write) is no update cut short, and is left for the updater to name.
TEST_F(InterruptedUpdateTest, AnUnusableWorkingFolderWithoutAJournalIsNoInterruptedUpdate) {
    const fs::path work = folder_ / ".update-work";
    const fs::path elsewhere = folder_.string() + "-elsewhere";
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a file", [&] { WriteFile(work, "file"); }},
        {"a link to an empty folder", [&] { fs::create_directory_symlink(elsewhere, work); }},
        {"a link to nothing", [&] { fs::create_directory_symlink(folder_ / "gone", work); }},
        {"a folder others may write, with downloads but no journal",
         [&] {
             WriteFile(work / "new-0", "Quorvel 275");
             fs::permissions(work, fs::perms(0777));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRelease274();
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        c.plant();

        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::None);

        EXPECT_TRUE(fs::exists(fs::symlink_status(work)));
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
    }
    fs::remove_all(elsewhere);
}

// Brevolt started without arguments opens a window only where a journal may wait to be obeyed.
TEST_F(InterruptedUpdateTest, AnUpdateMayWaitOnlyWhereAJournalIs) {
    const fs::path work = folder_ / ".update-work";
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool mayWait;
    } cases[] = {
        {"nothing of an update", [] {}, false},
        {"downloads without a journal", [&] { WriteFile(work / "new-0", "Quorvel 275"); }, false},
        {"a working folder that is a file", [&] { WriteFile(work, "file"); }, false},
        {"a journal", [&] { ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275(kRelease275), 1)); }, true},
        {"an earlier updater's journal", [&] { WriteFile(folder_ / "update.journal", "update\nbegun\n"); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRelease274();
        c.plant();

        EXPECT_EQ(updater::InterruptedUpdateMayWait(folder_), c.mayWait);
    }
}

// A journal that does not read back is not guessed at: the files stay as they are and the start says
// that the update could not be finished or undone.
TEST_F(InterruptedUpdateTest, ADamagedJournalIsToldAndChangesNothing) {
    InstallRelease274();
    ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275(kRelease275), 3));
    fs::path journal;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
        if (entry.path().filename().string().find("journal") != std::string::npos && entry.is_regular_file())
            journal = entry.path();
    }
    ASSERT_FALSE(journal.empty());
    for (const std::string& damage :
         {std::string("garbage\n"), std::string("update\nbegun\nold ../outside\n")}) {
        SCOPED_TRACE(damage);
        WriteFile(journal, damage);
        const std::string program = ReadAll(folder_ / "Quorvel");

        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::NotRecovered);

        EXPECT_EQ(ReadAll(journal), damage);
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), program);
    }
}

// A journal in the program folder that no update of this program wrote (planted, or left by an older
// updater that recorded nothing to check the files by) is told as not recovered and changes nothing,
// whatever it names and whatever waits beside the files it names.
TEST_F(InterruptedUpdateTest, AJournalInTheProgramFolderIsNeverObeyed) {
    const fs::path outside = folder_.string() + "-outside";
    struct Case {
        const char* what;
        std::string journal;
    } cases[] = {
        {"a new file through a link", "update\nbegun\nnew ext/victim.txt\n"},
        {"an old file through a link", "update\nbegun\nold ext/victim.txt\n"},
        {"the programs swapped", "update\nbegun\nold Quorvel\nnew Brevolt\nnew release.manifest.sig\n"},
        {"finished through a link", "update\ncommitted\nold ext/victim.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InstallRelease274();
        WriteFile(folder_ / "Brevolt", "updater 274");
        fs::remove_all(outside);
        WriteFile(outside / "victim.txt", "victim");
        WriteFile(outside / "victim.txt.previous", "planted");
        WriteFile(folder_ / "Quorvel.previous", "planted program");
        fs::create_directory_symlink(outside, folder_ / "ext");
        WriteFile(folder_ / "update.journal", c.journal);

        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::NotRecovered);

        EXPECT_EQ(ReadAll(outside / "victim.txt"), "victim");
        EXPECT_EQ(ReadAll(outside / "victim.txt.previous"), "planted");
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
        EXPECT_EQ(ReadAll(folder_ / "Quorvel.previous"), "planted program");
        EXPECT_EQ(ReadAll(folder_ / "Brevolt"), "updater 274");
        EXPECT_TRUE(fs::exists(folder_ / "release.manifest.sig"));
        EXPECT_EQ(ReadAll(folder_ / "update.journal"), c.journal);
    }
    fs::remove_all(outside);
}

// A commit cut short after it replaced the program leaves a journal that recovery obeys only as it
// was written: each change below is told as not recovered and changes nothing, and once it is taken
// back the same journal undoes the commit.
TEST_F(InterruptedUpdateTest, AJournalIsObeyedOnlyAsTheCommitLeftIt) {
    const fs::path work = folder_ / ".update-work";
    const fs::path outside = folder_.string() + "-outside";
    // Moves an entry out of the program folder and leaves a link to it in its place; and back.
    const auto linkOut = [&](const fs::path& entry, const std::string& name) {
        fs::rename(entry, outside / name);
        fs::create_symlink(outside / name, entry);
    };
    const auto linkBack = [&](const fs::path& entry, const std::string& name) {
        fs::remove(entry);
        fs::rename(outside / name, entry);
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> takeBack;
        bool needsRoot = false;
    } cases[] = {
        {"the journal is a link to its copy", [&] { linkOut(work / "journal", "journal"); },
         [&] { linkBack(work / "journal", "journal"); }},
        {"others may write the journal", [&] { fs::permissions(work / "journal", fs::perms(0622)); },
         [&] { fs::permissions(work / "journal", fs::perms(0600)); }},
        {"the journal is another user's",
         [&] { ASSERT_EQ(::chown((work / "journal").c_str(), 65534, 65534), 0); },
         [&] { ASSERT_EQ(::chown((work / "journal").c_str(), ::geteuid(), ::getegid()), 0); }, true},
        {"the working folder is a link to it", [&] { linkOut(work, "work"); },
         [&] { linkBack(work, "work"); }},
        {"others may write the working folder", [&] { fs::permissions(work, fs::perms(0777)); },
         [&] { fs::permissions(work, fs::perms(0700)); }},
        {"the kept program is another file", [&] { WriteFile(work / "kept-0", "program 273"); },
         [&] { WriteFile(work / "kept-0", "program 274"); }},
        {"the new program is another file", [&] { WriteFile(folder_ / "Quorvel", "program 276"); },
         [&] { WriteFile(folder_ / "Quorvel", "Quorvel 275"); }},
        {"a folder on the way is a link out of the folder", [&] { linkOut(folder_ / "etc", "etc"); },
         [&] { linkBack(folder_ / "etc", "etc"); }},
    };
    const char* skipped = nullptr;
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) {
            skipped = c.what;
            continue;
        }
        SCOPED_TRACE(c.what);
        InstallRelease274();
        fs::remove_all(outside);
        fs::create_directories(outside);
        // The journal, the two new folders, the program kept and then replaced.
        ASSERT_TRUE(CommitKilledAfterStep(folder_, Release275(kRelease275), 5));
        ASSERT_EQ(ReadAll(folder_ / "Quorvel"), "Quorvel 275");
        c.change();
        const std::string program = ReadAll(folder_ / "Quorvel");

        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::NotRecovered);

        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), program);
        EXPECT_TRUE(fs::exists(fs::symlink_status(work / "journal")));
        c.takeBack();
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), InterruptedUpdate::Undone);
        EXPECT_EQ(WholeRelease(kRelease275), 274);
    }
    fs::remove_all(outside);
    if (skipped)
        GTEST_SKIP() << "only root can give a file to another user: \"" << skipped << "\" was not tried";
}
