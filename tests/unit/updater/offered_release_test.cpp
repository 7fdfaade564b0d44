#include "installer_fixture.h"

namespace fs = std::filesystem;
using updater::UpdateFailureKind;

namespace {

// Release 274 as it is installed, with both programs.
class OfferedReleaseTest : public UpdateInstallerTest {
  protected:
    OfferedReleaseTest() {
        WriteFile(folder_ / "Brevolt", "updater 274");
        InstallRelease274();
        WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "Brevolt", "etc/newslist.dat"});
    }

    // A new server offering release 275 of these files, each listed.
    void PublishRelease275(const std::vector<std::string>& files) {
        NewServer();
        std::string list = "275\r\n";
        for (const std::string& path : files) {
            list += ".\\" + path + "\r\n";
            updates_->addFile(path, path + " 275");
        }
        updates_->setList(list);
        updates_->publishRelease(275);
    }

    // The installation stays release 274 and not one file of the release was asked for.
    void ExpectRefusedBeforeAnyFetch() {
        EXPECT_EQ(FileRequests(), 0u);
        ExpectRelease274Untouched();
        EXPECT_EQ(ReadAll(folder_ / "Brevolt"), "updater 274");
    }
};

} // namespace

// Without both programs the installed release could start neither program from the other.
TEST_F(OfferedReleaseTest, AReleaseWithoutBothProgramsIsRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        const char* missing;
    } cases[] = {
        {"data alone", {"etc/newslist.dat"}, "Quorvel"},
        {"without the updater", {"Quorvel", "etc/newslist.dat"}, "Brevolt"},
        {"without the main program", {"Brevolt"}, "Quorvel"},
        {"the programs in a folder", {"bin/Quorvel", "bin/Brevolt"}, "Quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PublishRelease275(c.files);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::ReleaseLacksProgram);
        EXPECT_EQ(failure->fileName, c.missing);
        ExpectRefusedBeforeAnyFetch();
    }
}

// The update keeps its own files under names that are its alone; a release may not take them.
TEST_F(OfferedReleaseTest, AReleaseNamingTheUpdatesOwnFilesIsRefused) {
    for (const char* path : {".update-work/new-0", ".update-work", "update.journal", "release.manifest",
                             "Release.Manifest.Sig", ".EX_Quorvel.lock", ".EX_Brevolt.lock"}) {
        SCOPED_TRACE(path);
        NewServer();
        updates_->setList(std::string("275\r\n.\\Quorvel\r\n.\\Brevolt\r\n.\\") + path + "\r\n");
        updates_->addFile("Quorvel", "program 275");
        updates_->addFile("Brevolt", "updater 275");
        updates_->addFile(path, "planted");
        updates_->publishRelease(275);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::ReleaseNamesUpdateFile);
        EXPECT_EQ(failure->fileName, fs::path(path).filename().string());
        ExpectRefusedBeforeAnyFetch();
    }
}

// The list's first line is the build the main program offered; it must be the signed release.
TEST_F(OfferedReleaseTest, AListWhoseBuildIsNotTheSignedReleaseIsADisagreement) {
    struct Case {
        const char* build;
        int release;
    } cases[] = {{"999", 274}, {"276", 275}, {"275", 276}, {"new", 275}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        NewServer();
        updates_->setList(std::string(c.build) + "\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
        updates_->addFile("Quorvel", "program new");
        updates_->addFile("Brevolt", "updater new");
        updates_->publishRelease(c.release);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::ListBuildDisagrees);
        ExpectRefusedBeforeAnyFetch();
    }
}

TEST_F(OfferedReleaseTest, TheInstalledReleaseAgainIsNothingToDo) {
    updates_->setList("274\r\n.\\Quorvel\r\n.\\Brevolt\r\n.\\etc\\newslist.dat\r\n");
    updates_->addFile("Quorvel", "program 274");
    updates_->addFile("Brevolt", "updater 274");
    updates_->addFile("etc/newslist.dat", "news 274");
    updates_->publishRelease(274);
    const auto installed = fs::last_write_time(folder_ / "Quorvel");

    std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::NothingToDo);
    ExpectRefusedBeforeAnyFetch();
    EXPECT_EQ(fs::last_write_time(folder_ / "Quorvel"), installed);
}

// Files that cannot all stand in one folder at once: a file where another needs a folder, or two
// names that differ only in letter case, which a FAT file system holds as one. The commit of such a
// release could neither finish nor be undone.
TEST_F(OfferedReleaseTest, AReleaseWhosePathsCollideIsRefused) {
    struct Case {
        std::vector<std::string> files;
        const char* colliding;
    } cases[] = {
        {{"newdir/new.dat", "newdir"}, "newdir"},
        {{"newdir", "newdir/sub/new.dat"}, "newdir"},
        {{"NewDir/new.dat", "newdir"}, "newdir"},
        {{"etc/Added.dat", "etc/added.dat"}, "added.dat"},
        {{"quorvel"}, "quorvel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.front());
        std::vector<std::string> files = {"Quorvel", "Brevolt"};
        files.insert(files.end(), c.files.begin(), c.files.end());
        PublishRelease275(files);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::ReleasePathsCollide);
        EXPECT_EQ(failure->fileName, c.colliding);
        ExpectRefusedBeforeAnyFetch();
        EXPECT_FALSE(fs::exists(folder_ / "newdir"));
        EXPECT_FALSE(fs::exists(folder_ / ".update-work"));
    }
}
