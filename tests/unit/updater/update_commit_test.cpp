#include "file_system_calls.h"
#include "installer_fixture.h"
#include "updater/interrupted_update.h"
#include "updater/staged_replacement.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using updater::UpdateFailureKind;

namespace {

// Release 274 installed with both programs; release 275 of the given files published beside it.
class UpdateCommitTest : public UpdateInstallerTest {
  protected:
    UpdateCommitTest() {
        WriteFile(folder_ / "Brevolt", "updater 274");
        InstallRelease274();
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "Brevolt", "etc/newslist.dat"});
    }

    void PublishRelease275(const std::vector<std::string>& paths) {
        std::string list = "275\r\n";
        for (const std::string& path : paths) {
            list += ".\\" + path + "\r\n";
            updates_->addFile(path, path + " 275");
        }
        updates_->setList(list);
        updates_->publishRelease(275);
    }

    // Every file of the release is in place with the bytes the installed signed manifest gives it.
    void ExpectRelease275Whole(const std::vector<std::string>& paths) {
        EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), 275);
        for (const std::string& path : paths) {
            EXPECT_EQ(ReadAll(folder_ / path), path + " 275") << path;
            EXPECT_TRUE(updater::InstalledFileIsReleased(folder_, path, maker_.publicKeyBase64())) << path;
        }
    }
};

} // namespace

// Names such as the user's own "NAME.previous" are files like any other to the update.
TEST_F(UpdateCommitTest, FilesNamedLikeTheUpdatesWorkingFilesAreKept) {
    WriteFile(folder_ / "etc" / "newslist.dat.previous", "the user's own");
    WriteFile(folder_ / "Quorvel.download", "the user's download");
    const std::vector<std::string> release = {
        "Quorvel",    "Brevolt", "etc/newslist.dat", "Brevolt.previous", "etc/newslist.dat.download",
        "etc/journal"};
    PublishRelease275(release);

    EXPECT_EQ(install(), std::nullopt);

    ExpectRelease275Whole(release);
    EXPECT_EQ(ReadAll(folder_ / "etc" / "newslist.dat.previous"), "the user's own");
    EXPECT_EQ(ReadAll(folder_ / "Quorvel.download"), "the user's download");
}

// A file that does not match its signed bytes fails the update before any file moves; the folders
// made for the release's new files go with it.
TEST_F(UpdateCommitTest, AFailedUpdateRemovesTheFoldersItMade) {
    fs::create_directories(folder_ / "kept" / "empty");
    PublishRelease275({"Quorvel", "Brevolt", "newdir/sub/new.dat", "kept/empty/new.dat", "newdir/last.dat"});
    updates_->serveFile("last.dat", fakes::Reply::Page("other bytes"));

    std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::FileDiffers);
    ExpectRelease274Untouched();
    EXPECT_FALSE(fs::exists(folder_ / "newdir"));
    EXPECT_TRUE(fs::is_directory(folder_ / "kept" / "empty"));
    EXPECT_TRUE(fs::is_empty(folder_ / "kept" / "empty"));
}

// Old files are kept by renaming them, so a file system without hard links takes an update.
TEST_F(UpdateCommitTest, AnUpdateCommitsWithoutHardLinks) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", "etc/added.dat"};
    PublishRelease275(release);
    HardLinksRefused noHardLinks;

    EXPECT_EQ(install(), std::nullopt);

    ExpectRelease275Whole(release);
}

// A power loss right after the journal says "committed" must not lose a file the commit moved, nor
// a folder it made: every folder on the way to each file is on disk before.
TEST_F(UpdateCommitTest, EveryFolderTouchedIsOnDiskBeforeTheJournalSaysCommitted) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", "newdir/sub/new.dat"};
    PublishRelease275(release);
    SyncRecorder syncs;

    ASSERT_EQ(install(), std::nullopt);

    const std::vector<SyncedEntry> entries = syncs.entries();
    const auto committed = std::find_if(entries.begin(), entries.end(), [](const SyncedEntry& entry) {
        return !entry.folder && entry.path.filename().string().find("journal") != std::string::npos &&
               entry.head.find("\ncommitted\n") != std::string::npos;
    });
    ASSERT_NE(committed, entries.end());
    std::set<fs::path> synced;
    for (auto entry = entries.begin(); entry != committed; ++entry) {
        if (entry->folder)
            synced.insert(entry->path);
    }
    const fs::path root = fs::canonical(folder_);
    for (const fs::path& folder : {root, root / "etc", root / "newdir", root / "newdir" / "sub"})
        EXPECT_TRUE(synced.contains(folder)) << folder;
}

// The working folder must be the user's own folder that no one else may change; otherwise nothing is
// fetched and the failure names it and why.
TEST_F(UpdateCommitTest, AWorkingFolderThatIsNotTheUsersAloneRefusesTheUpdate) {
    const fs::path work = folder_ / ".update-work";
    const fs::path elsewhere = folder_.string() + "-elsewhere";
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* reason;
        bool needsRoot = false;
    } cases[] = {
        {"a file", [&] { WriteFile(work, "file"); }, "フォルダーではありません"},
        {"a link to a folder", [&] { fs::create_directory_symlink(elsewhere, work); },
         "シンボリックリンクです"},
        {"a folder others may write",
         [&] {
             fs::create_directory(work);
             fs::permissions(work, fs::perms(0733));
         },
         "ほかのユーザーも書き込めます"},
        {"another user's folder",
         [&] {
             fs::create_directory(work, elsewhere);
             ASSERT_EQ(::chown(work.c_str(), 65534, 65534), 0);
         },
         "ほかのユーザーのものです", true},
    };
    PublishRelease275({"Quorvel", "Brevolt"});
    const char* skipped = nullptr;
    for (const Case& c : cases) {
        if (c.needsRoot && ::geteuid() != 0) {
            skipped = c.what;
            continue;
        }
        SCOPED_TRACE(c.what);
        fs::remove_all(work);
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere);
        fs::permissions(elsewhere, fs::perms(0700));
        c.plant();

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::WorkFolderRefused);
        EXPECT_EQ(failure->reason, work.string() + ": " + c.reason);
        EXPECT_TRUE(server_->requests().empty());
        ExpectRelease274Untouched();
        EXPECT_TRUE(fs::is_empty(elsewhere));
    }
    fs::remove_all(work);
    fs::remove_all(elsewhere);
    if (skipped)
        GTEST_SKIP() << "only root can give a folder to another user: \"" << skipped << "\" was not tried";
}

// A file to stand where the commit itself makes a folder for another: the commit could put neither
// in place nor undo what it did, so it begins nothing, in whichever order the two come.
TEST(StagedCommit, AFileWhereTheCommitMakesAFolderIsRefusedBeforeAnythingMoves) {
    for (const std::vector<std::string>& order : {std::vector<std::string>{"newdir/sub/new.dat", "newdir"},
                                                  std::vector<std::string>{"newdir", "newdir/sub/new.dat"}}) {
        SCOPED_TRACE(order.front());
        TempFolder folder;
        WriteFile(folder / "Quorvel", "program 274");
        {
            updater::StagedReplacement replacement(folder.path());
            ASSERT_EQ(replacement.open(), "");
            std::ofstream(replacement.add("Quorvel", fs::perms(0755)), std::ios::binary) << "program 275";
            for (const std::string& path : order)
                std::ofstream(replacement.add(path, fs::perms(0644)), std::ios::binary) << path;

            const std::optional<fs::path> failed = replacement.commit();

            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(*failed, folder / "newdir");
            EXPECT_EQ(ReadAll(folder / "Quorvel"), "program 274");
            EXPECT_FALSE(fs::exists(folder / "newdir"));
        }
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder.path()), updater::InterruptedUpdate::None);
        EXPECT_FALSE(fs::exists(folder / ".update-work"));
    }
}

// Another program changes the folder while the commit runs, after the journal recorded it: the
// commit moves no file but the one recorded and overwrites none that came since. It stops, puts back
// what it moved, and the changed file stays as the other program left it.
TEST(StagedCommit, AFileChangedAfterTheJournalStopsTheCommitAndStays) {
    struct Case {
        const char* what;
        const char* path;
    } cases[] = {
        {"an old file replaced", "etc/newslist.dat"},
        {"a file come where a new one goes", "etc/added.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteFile(folder / "Quorvel", "program 274");
        WriteFile(folder / "etc" / "newslist.dat", "news 274");
        {
            updater::StagedReplacement replacement(folder.path());
            ASSERT_EQ(replacement.open(), "");
            for (const char* path : {"Quorvel", "etc/newslist.dat", "etc/added.dat"})
                std::ofstream(replacement.add(path, fs::perms(0644)), std::ios::binary) << path << " 275";
            bool changed = false;
            // The first step on disk is the journal.
            const std::optional<fs::path> failed = replacement.commit([&] {
                if (!std::exchange(changed, true)) {
                    WriteFile(folder / (std::string(c.path) + ".tmp"), "another program's");
                    fs::rename(folder / (std::string(c.path) + ".tmp"), folder / c.path);
                }
            });

            EXPECT_EQ(failed, std::optional<fs::path>(folder / c.path));
        }
        EXPECT_EQ(ReadAll(folder / c.path), "another program's");
        EXPECT_EQ(ReadAll(folder / "Quorvel"), "program 274");
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder.path()), updater::InterruptedUpdate::None);
        EXPECT_FALSE(fs::exists(folder / ".update-work"));
    }
}
