#include "file_system_calls.h"
#include "installer_fixture.h"
#include "updater/interrupted_update.h"
#include "updater/staged_replacement.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sys/stat.h>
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

// A file system without hard links takes an update: the old files are kept without one.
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

            const std::optional<updater::CommitFailure> failed = replacement.commit();

            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(failed->path, folder / "newdir");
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
            const std::optional<updater::CommitFailure> failed = replacement.commit([&] {
                if (!std::exchange(changed, true)) {
                    WriteFile(folder / (std::string(c.path) + ".tmp"), "another program's");
                    fs::rename(folder / (std::string(c.path) + ".tmp"), folder / c.path);
                }
            });

            ASSERT_TRUE(failed.has_value());
            EXPECT_EQ(failed->path, folder / c.path);
        }
        EXPECT_EQ(ReadAll(folder / c.path), "another program's");
        EXPECT_EQ(ReadAll(folder / "Quorvel"), "program 274");
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder.path()), updater::InterruptedUpdate::None);
        EXPECT_FALSE(fs::exists(folder / ".update-work"));
    }
}

// A crash at any instant of a commit leaves both programs in their places, so that one can always
// be started to recover: each is exchanged with its new copy, or, where the file system cannot
// exchange two names, kept by a second link or a copy until the new one is renamed over it.
TEST(StagedCommit, BothProgramsAreInPlaceAtEveryStepOfTheCommit) {
    for (const FileSystemKind kind : kFileSystemKinds) {
        SCOPED_TRACE(kind.what);
        FileSystemLacks lacks(kind);
        TempFolder folder;
        WriteFile(folder / "Quorvel", "program 274");
        WriteFile(folder / "Brevolt", "updater 274");
        updater::StagedReplacement replacement(folder.path());
        ASSERT_EQ(replacement.open(), "");
        for (const char* path : {"Quorvel", "Brevolt", "etc/added.dat"})
            std::ofstream(replacement.add(path, fs::perms(0755)), std::ios::binary) << path << " 275";
        std::vector<std::string> missing;
        int steps = 0;

        const std::optional<updater::CommitFailure> failed = replacement.commit([&] {
            ++steps;
            for (const char* program : {"Quorvel", "Brevolt"}) {
                if (!fs::exists(fs::symlink_status(folder / program)))
                    missing.push_back(program + (" after step " + std::to_string(steps)));
            }
        });

        EXPECT_FALSE(failed.has_value());
        EXPECT_EQ(missing, std::vector<std::string>());
        EXPECT_EQ(ReadAll(folder / "Quorvel"), "Quorvel 275");
        EXPECT_EQ(ReadAll(folder / "Brevolt"), "Brevolt 275");
        EXPECT_FALSE(fs::exists(folder / ".update-work"));
    }
}

// The folders a release brings are as readable as its files, whatever the updater's umask.
TEST_F(UpdateCommitTest, FoldersTheUpdateMakesAreOpenToReadingLikeItsFiles) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", "newdir/sub/new.dat"};
    PublishRelease275(release);
    const mode_t umask = ::umask(0077);

    const std::optional<updater::UpdateFailure> failure = install();

    ::umask(umask);
    EXPECT_EQ(failure, std::nullopt);
    for (const fs::path& folder : {folder_ / "newdir", folder_ / "newdir" / "sub"})
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0755)) << folder;
    EXPECT_EQ(fs::status(folder_ / "newdir" / "sub" / "new.dat").permissions(), fs::perms(0644));
}

// A file system that shows every folder open to all (FAT, mounted so) gives the updater no folder of
// its own: the working folder it made is refused, said so, and removed again.
TEST_F(UpdateCommitTest, AWorkingFolderMadeAndThenRefusedIsRemoved) {
    PublishRelease275({"Quorvel", "Brevolt"});
    FoldersMadeOpenToAll openFolders;

    const std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::WorkFolderRefused);
    EXPECT_EQ(failure->reason, (folder_ / ".update-work").string() + ": ほかのユーザーも書き込めます");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / ".update-work")));
    ExpectRelease274Untouched();
}

// A folder whose changes cannot be put on disk fails the update, which is undone; the message names
// that folder. When the undo cannot be put on disk either, the failure says that the next start
// finishes it, and the next start does.
TEST_F(UpdateCommitTest, AFolderThatCannotBeSyncedIsNamedAndTheUpdateUndone) {
    struct Case {
        const char* what;
        int refusals;
        bool undoLeft;
        updater::InterruptedUpdate nextStart;
    } cases[] = {
        {"the commit's sync", 1, false, updater::InterruptedUpdate::None},
        {"the commit's sync and the undo's", 1000, true, updater::InterruptedUpdate::Undone},
    };
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat"};
    PublishRelease275(release);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<updater::UpdateFailure> failure;
        {
            FolderSyncRefused refused(folder_, c.refusals);
            failure = install();
        }

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::FolderNotSynced);
        EXPECT_EQ(failure->reason, folder_.string());
        EXPECT_EQ(failure->undoLeftForNextStart, c.undoLeft);
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
        EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), c.nextStart);
        ExpectRelease274Untouched();
        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
    }
}

// A file of the installed release where the next release has a folder ("skins" becoming
// "skins/blue.css", or "skins/blue/dark.css") goes with the update: it is kept in the working folder
// until the new release is whole, and comes back when the update is undone. Anything else in the way
// (the user's own file, a released file the user changed) is told before any download and stays.
TEST_F(UpdateCommitTest, AReleasedFileWhereTheNextReleaseHasAFolderGivesWay) {
    struct Case {
        const char* what;
        std::string skins;
        bool released;
        int syncRefusals;
        std::optional<UpdateFailureKind> failure;
    } cases[] = {
        {"the released file", "skins 274", true, 0, std::nullopt},
        {"the released file, the update undone", "skins 274", true, 1, UpdateFailureKind::FolderNotSynced},
        {"the user's own file", "the user's skins", false, 0, UpdateFailureKind::FileInTheWay},
        {"a released file the user changed", "the user's skins", true, 0, UpdateFailureKind::FileInTheWay},
    };
    // The new file right below the file that gives way, or deeper.
    for (const char* newFile : {"skins/blue.css", "skins/blue/dark.css"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + newFile);
            const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", newFile};
            fs::remove_all(folder_);
            WriteFile(folder_ / "Brevolt", "updater 274");
            InstallRelease274();
            WriteFile(folder_ / "skins", "skins 274");
            WriteInstalledRelease(
                folder_, maker_, 274,
                c.released ? std::vector<std::string>{"Quorvel", "Brevolt", "etc/newslist.dat", "skins"}
                           : std::vector<std::string>{"Quorvel", "Brevolt", "etc/newslist.dat"});
            WriteFile(folder_ / "skins", c.skins);
            NewServer();
            PublishRelease275(release);
            std::optional<updater::UpdateFailure> failure;
            {
                FolderSyncRefused refused(folder_, c.syncRefusals);
                failure = install();
            }

            ASSERT_EQ(failure.has_value(), c.failure.has_value());
            EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
            if (!c.failure) {
                ExpectRelease275Whole(release);
                continue;
            }
            EXPECT_EQ(failure->kind, *c.failure);
            if (failure->kind == UpdateFailureKind::FileInTheWay) {
                EXPECT_EQ(failure->fileName, "skins");
                EXPECT_EQ(FileRequests(), 0u);
            }
            EXPECT_EQ(ReadAll(folder_ / "skins"), c.skins);
            ExpectRelease274Untouched();
            EXPECT_EQ(updater::FinishInterruptedUpdate(folder_), updater::InterruptedUpdate::None);
        }
}

// A folder where the next release has a file (the user's own, or one the installed release filled) is
// never emptied by an update: it is told before any download and stays as it is.
TEST_F(UpdateCommitTest, AFolderWhereTheNextReleaseHasAFileIsToldBeforeAnyDownload) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", "skins"};
    const std::vector<std::string> installedWithSkins = {"Quorvel", "Brevolt", "etc/newslist.dat",
                                                         "skins/blue.css"};
    const std::vector<std::string> installedAlone = {"Quorvel", "Brevolt", "etc/newslist.dat"};
    struct Case {
        const char* what;
        const std::vector<std::string>& installed;
    } cases[] = {
        {"the user's folder", installedAlone},
        {"a folder of the installed release", installedWithSkins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(folder_ / "skins" / "blue.css", "skins/blue.css 274");
        WriteInstalledRelease(folder_, maker_, 274, c.installed);
        NewServer();
        PublishRelease275(release);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::FolderInTheWay);
        EXPECT_EQ(failure->fileName, "skins");
        EXPECT_EQ(FileRequests(), 0u);
        EXPECT_EQ(ReadAll(folder_ / "skins" / "blue.css"), "skins/blue.css 274");
        ExpectRelease274Untouched();
        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
        fs::remove_all(folder_ / "skins");
    }
}

// The file in the way is judged again at the commit: one that the user changes, or turns into a link,
// while the release downloads stays as it then is, and the update is undone.
TEST_F(UpdateCommitTest, AReleasedFileInTheWayChangedDuringTheDownloadsStays) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat", "skins/blue.css"};
    const fs::path theUsers = folder_.string() + "-users-skins";
    struct Case {
        const char* what;
        std::function<void()> change;
        bool link;
    } cases[] = {
        {"bytes written", [&] { WriteFile(folder_ / "skins", "the user's skins"); }, false},
        {"a link put there",
         [&] {
             fs::remove(folder_ / "skins");
             fs::create_symlink(theUsers, folder_ / "skins");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(theUsers, "the user's skins");
        WriteFile(folder_ / "skins", "skins 274");
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "Brevolt", "etc/newslist.dat", "skins"});
        NewServer();
        PublishRelease275(release);
        server_->get("update.localhost", "/up/blue.css", [&c](const fakes::RecordedRequest&) {
            c.change();
            return fakes::Reply::Page("skins/blue.css 275");
        });

        ASSERT_TRUE(install().has_value());

        EXPECT_EQ(fs::is_symlink(folder_ / "skins"), c.link);
        EXPECT_EQ(ReadAll(folder_ / "skins"), "the user's skins");
        ExpectRelease274Untouched();
        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
        fs::remove(folder_ / "skins");
    }
    fs::remove(theUsers);
}

// An update that is undone puts back the programs as they were, to the mode, whichever way the file
// system let the commit keep them.
TEST_F(UpdateCommitTest, AnUndoneUpdatePutsBackTheProgramsWithTheirModes) {
    const std::vector<std::string> release = {"Quorvel", "Brevolt", "etc/newslist.dat"};
    for (const FileSystemKind kind : kFileSystemKinds) {
        SCOPED_TRACE(kind.what);
        fs::permissions(folder_ / "Quorvel", fs::perms(0755));
        fs::permissions(folder_ / "Brevolt", fs::perms(0750));
        NewServer();
        PublishRelease275(release);
        std::optional<updater::UpdateFailure> failure;
        {
            FileSystemLacks lacks(kind);
            FolderSyncRefused refused(folder_, 1);
            failure = install();
        }

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::FolderNotSynced);
        ExpectRelease274Untouched();
        EXPECT_EQ(ReadAll(folder_ / "Brevolt"), "updater 274");
        EXPECT_EQ(fs::status(folder_ / "Quorvel").permissions(), fs::perms(0755));
        EXPECT_EQ(fs::status(folder_ / "Brevolt").permissions(), fs::perms(0750));
        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
    }
}
