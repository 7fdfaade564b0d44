/*
 * Runs the updater's install end to end against a local fake update server. Each test starts from
 * release 274 in a scratch folder, publishes a list and a signed manifest for another release,
 * calls install(), and then checks the failure kind, the files on disk, the recorded release and
 * the requests that reached the server. The list gives the build number on its first line,
 * followed by Windows-style relative paths; each path must match the signed manifest by name and
 * by content. A wrong key, list, manifest or link must fail before any file request, and a failed
 * download or replacement must leave release 274 as it was.
 */
#include "updater/update_installer.h"

#include "installer_fixture.h"

#include <functional>

namespace fs = std::filesystem;
using updater::UpdateFailureKind;

TEST_F(UpdateInstallerTest, InstallsListedFilesByNameAndRecordsTheRelease) {
    InstallRelease274();
    // Giving Quorvel 0700 first lets the later check show that the replaced program still carries
    // the owner execute bit.
    fs::permissions(folder_ / "Quorvel", fs::perms::owner_all);
    updates_->setList("275\r\n.\\Quorvel\r\n\r\n  .\\etc\\newslist.dat  \r\n.\\Brevolt\r\n");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("etc/newslist.dat", "news 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);

    EXPECT_EQ(install(), std::nullopt);

    EXPECT_EQ(lineCount_, 5);
    EXPECT_EQ(started_, (std::vector<std::pair<int, std::string>>{
                            {1, "Quorvel"}, {3, "newslist.dat"}, {4, "Brevolt"}}));
    EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 275");
    EXPECT_EQ(fs::status(folder_ / "Quorvel").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    EXPECT_EQ(ReadAll(folder_ / "etc" / "newslist.dat"), "news 275");
    // The recorded release is read back through the manifest check with the same key, so 275 here
    // means the installed manifest verifies.
    EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), 275);
    EXPECT_TRUE(updater::InstalledFileIsReleased(folder_, "Quorvel", maker_.publicKeyBase64()));
    // The file under etc is fetched once, at its base name directly under /up/, not at its etc
    // path.
    EXPECT_EQ(server_->requestsTo("update.localhost", "/up/newslist.dat").size(), 1u);
}

TEST_F(UpdateInstallerTest, AReleaseThatCannotBeTrustedChangesNothing) {
    SigningKey stranger;
    // Each case names one way the server can misstate release 275, and the failure kind that way
    // must produce.
    struct Case {
        const char* what;
        std::function<void()> serve;
        UpdateFailureKind failure;
    } cases[] = {
        {"another signed file of the release served under the program's name",
         [&] {
             updates_->addFile("Quorvel", "program 275");
             updates_->addFile("etc/newslist.dat", "news 275");
             updates_->publishRelease(275);
             // The manifest's newslist.dat bytes served under Quorvel's name give FileDiffers:
             // being part of the signed release is not enough, the bytes must match the entry for
             // the name they were fetched under.
             updates_->serveFile("Quorvel", fakes::Reply::Page("news 275"));
         },
         UpdateFailureKind::FileDiffers},
        {"bytes that differ from the manifest",
         [&] {
             updates_->addFile("Quorvel", "program 275");
             updates_->addFile("etc/newslist.dat", "news 275");
             updates_->publishRelease(275);
             updates_->serveFile("newslist.dat", fakes::Reply::Page("news 27X"));
         },
         UpdateFailureKind::FileDiffers},
        {"a listed file the release does not hold",
         [&] {
             updates_->addFile("Quorvel", "program 275");
             // This manifest holds only Quorvel and Brevolt, so the listed etc\newslist.dat has no
             // signed entry even though the server answers for it.
             updates_->publishRelease(275);
             updates_->serveFile("newslist.dat", fakes::Reply::Page("news 275"));
         },
         UpdateFailureKind::ListAndReleaseDisagree},
        {"a manifest signed by another key",
         [&] {
             updates_->addFile("Quorvel", "program 275");
             updates_->addFile("etc/newslist.dat", "news 275");
             updates_->publishRelease(275, [&](const std::string& bytes) { return stranger.sign(bytes); });
         },
         UpdateFailureKind::ReleaseNotVerified},
        {"a manifest whose signature is of other bytes",
         [&] {
             updates_->addFile("Quorvel", "program 275");
             updates_->addFile("etc/newslist.dat", "news 275");
             updates_->publishRelease(275,
                                      [&](const std::string& bytes) { return maker_.sign(bytes + "x"); });
         },
         UpdateFailureKind::ReleaseNotVerified},
        {"an older signed release",
         [&] {
             // 273 is below the installed 274, so even a correctly signed release is refused.
             updates_->setList("273\r\n.\\etc\\newslist.dat\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
             updates_->addFile("Quorvel", "program 273");
             updates_->addFile("etc/newslist.dat", "news 273");
             updates_->publishRelease(273);
         },
         UpdateFailureKind::OlderRelease},
    };
    // Each case starts from a fresh folder and a new server, so nothing served or installed in one
    // case carries into the next.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        InstallRelease274();
        NewServer();
        updates_->setList("275\r\n.\\etc\\newslist.dat\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
        // Brevolt is added before c.serve() so it is in every manifest the cases publish; each
        // case adds the other files itself so it can leave one out or change its bytes.
        updates_->addFile("Brevolt", "updater");
        c.serve();

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, c.failure);
        ExpectRelease274Untouched();
    }
}

TEST_F(UpdateInstallerTest, NothingIsFetchedBeforeTheManifestIsTrusted) {
    InstallRelease274();
    updates_->setList("273\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
    updates_->addFile("Quorvel", "program 273");
    updates_->addFile("Brevolt", "updater 273");
    updates_->publishRelease(273);
    // FileRequests() staying at zero shows the release number is compared before any file is
    // fetched.
    EXPECT_EQ(install()->kind, UpdateFailureKind::OlderRelease);
    EXPECT_EQ(FileRequests(), 0u);

    // The signature is a fixed string that does not depend on the manifest bytes, so it cannot
    // verify.
    updates_->publishRelease(275, [](const std::string&) { return std::string(64, 'x'); });
    EXPECT_EQ(install()->kind, UpdateFailureKind::ReleaseNotVerified);
    EXPECT_EQ(FileRequests(), 0u);
    ExpectRelease274Untouched();
}

TEST_F(UpdateInstallerTest, WithoutAUsableKeyNothingIsFetched) {
    InstallRelease274();
    updates_->setList("275\r\n.\\Quorvel\r\n");
    updates_->addFile("Quorvel", "program 275");
    updates_->publishRelease(275);
    // An empty key, text that is not base64 and a short base64 string must all be refused the same
    // way.
    for (const char* key : {"", "not a key", "QUJD"}) {
        publicKey_ = key;
        std::optional<updater::UpdateFailure> failure = install();
        ASSERT_TRUE(failure.has_value()) << key;
        EXPECT_EQ(failure->kind, UpdateFailureKind::NoPublicKey) << key;
    }
    // Not even the list is requested, so the key is checked before anything is sent.
    EXPECT_TRUE(server_->requests().empty());
    ExpectRelease274Untouched();
}

TEST_F(UpdateInstallerTest, AFailedDownloadLeavesTheWholeInstallation) {
    // The reply stops after 5 of its 19 bytes, short of the signed content.
    fakes::Reply truncated = fakes::Reply::Page("news 275 but longer");
    truncated.cutAfter = 5;
    // A 404, a cut reply and a reply that never arrives must each give DownloadFailed naming
    // newslist.dat.
    for (const fakes::Reply& failing : {fakes::Reply::Status(404), truncated, fakes::Reply::Held()}) {
        fs::remove_all(folder_);
        InstallRelease274();
        server_->release();
        NewServer();
        // These lines end in a bare newline rather than CR LF.
        updates_->setList("275\n.\\Quorvel\n.\\etc\\newslist.dat\n.\\Brevolt\n");
        updates_->addFile("Quorvel", "program 275");
        updates_->addFile("etc/newslist.dat", "news 275 but longer");
        updates_->addFile("Brevolt", "updater 275");
        updates_->publishRelease(275);
        updates_->serveFile("newslist.dat", failing);
        // A file that never comes is cut by a read time-out this test shortens for itself.
        if (failing.hold)
            http_.settings().readTimeout = std::chrono::milliseconds(1500);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::DownloadFailed);
        EXPECT_EQ(failure->fileName, "newslist.dat");
        // Quorvel comes before the failing file in the list, yet release 274 is intact, so no
        // earlier file stays replaced.
        ExpectRelease274Untouched();
    }
}

TEST_F(UpdateInstallerTest, AFileThatCannotBeReplacedPutsBackTheOthers) {
    InstallRelease274();
    updates_->setList("275\n.\\Quorvel\n.\\Brevolt\n.\\blocked\n");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->addFile("blocked", "file");
    updates_->publishRelease(275);
    // A folder made, while the release downloads, where the new file should go cannot be replaced by it.
    server_->get("update.localhost", "/up/blocked", [this](const fakes::RecordedRequest&) {
        fs::create_directories(folder_ / "blocked" / "inside");
        return fakes::Reply::Page("file");
    });

    std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::FileNotReplaced);
    EXPECT_EQ(failure->fileName, "blocked");
    // The directory the handler made is left in place, while the other listed files are back at
    // 274.
    EXPECT_TRUE(fs::is_directory(folder_ / "blocked" / "inside"));
    ExpectRelease274Untouched();
}

TEST_F(UpdateInstallerTest, ANameWithABlankIsFetchedPercentEncoded) {
    InstallRelease274();
    updates_->setList("275\r\n.\\etc\\news list.dat\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
    updates_->addFile("etc/news list.dat", "news");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);

    EXPECT_EQ(install(), std::nullopt);

    EXPECT_EQ(ReadAll(folder_ / "etc" / "news list.dat"), "news");
    // The blank is sent as %20 in the request path, while the file on disk keeps the blank.
    EXPECT_EQ(server_->requestsTo("update.localhost", "/up/news%20list.dat").size(), 1u);
}

TEST_F(UpdateInstallerTest, PathsLeadingOutsideAreSkipped) {
    const fs::path outside = folder_.string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    // link leads out of the folder, while alias is a directory link that stays inside it.
    fs::create_symlink(outside, folder_ / "link");
    fs::create_directories(folder_ / "real");
    fs::create_directory_symlink(folder_ / "real", folder_ / "alias");
    InstallRelease274();
    updates_->setList("275\n..\\escape.txt\nC:\\drive.txt\n.\\link\\escape.txt\n.\\alias\\inside.txt\n"
                      ".\\Quorvel\\.\n.\\Quorvel\n.\\Brevolt\n");
    updates_->addFile("alias/inside.txt", "in");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);

    EXPECT_EQ(install(), std::nullopt);

    EXPECT_EQ(started_,
              (std::vector<std::pair<int, std::string>>{{4, "inside.txt"}, {6, "Quorvel"}, {7, "Brevolt"}}));
    EXPECT_TRUE(fs::is_empty(outside));
    EXPECT_FALSE(fs::exists(folder_.parent_path() / "escape.txt"));
    EXPECT_TRUE(server_->requestsTo("update.localhost", "/up/escape.txt").empty());
    // The file written through alias lands in real, inside the folder.
    EXPECT_EQ(ReadAll(folder_ / "real" / "inside.txt"), "in");
    fs::remove_all(outside);
}

TEST_F(UpdateInstallerTest, UnreachableListOrManifestInstallsNothing) {
    InstallRelease274();
    // With neither list nor manifest served, the window is never told a length and lineCount_
    // stays -1.
    EXPECT_EQ(install()->kind, UpdateFailureKind::ServerUnreachable);
    EXPECT_EQ(lineCount_, -1);

    updates_->setList("275\r\n.\\Quorvel\r\n.\\Brevolt\r\n");
    // A list served without a published manifest still counts as unreachable.
    EXPECT_EQ(install()->kind, UpdateFailureKind::ServerUnreachable);
    ExpectRelease274Untouched();

    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);
    EXPECT_EQ(install(), std::nullopt);
    // Once the files and manifest are published, the same setup succeeds, with the list's three
    // lines counted.
    EXPECT_EQ(lineCount_, 3);
    EXPECT_EQ(updater::VerifiedInstalledRelease(folder_, maker_.publicKeyBase64()), 275);
}

// The signed manifest is the release: a list that names less or more of it cannot pick the mix that is
// installed, nor record the release over files of another.
TEST_F(UpdateInstallerTest, AListThatDisagreesWithTheSignedReleaseChangesNothing) {
    fs::create_directories(folder_.string() + "-outside");
    // Each case pairs a list with the file the failure must name: one the list leaves out of the
    // release, or one the release does not hold.
    struct Case {
        const char* what;
        const char* list;
        const char* file;
    } cases[] = {
        {"only the build number", "275\r\n", "Quorvel"},
        {"one file of three", "275\r\n.\\Quorvel\r\n.\\Brevolt\r\n", "newslist.dat"},
        {"a file the release does not hold",
         "275\r\n.\\Quorvel\r\n.\\Brevolt\r\n.\\etc\\newslist.dat\r\n.\\extra.dat\r\n", "extra.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        InstallRelease274();
        // A link out of the folder is planted so that any write through it would show in the
        // -outside folder, which must stay empty.
        fs::create_directory_symlink(folder_.string() + "-outside", folder_ / "link");
        NewServer();
        updates_->setList(c.list);
        updates_->addFile("Quorvel", "program 275");
        updates_->addFile("etc/newslist.dat", "news 275");
        updates_->addFile("Brevolt", "updater 275");
        // extra.dat can be fetched from the server, but it is not in the manifest, so being served
        // must not make it acceptable.
        updates_->serveFile("extra.dat", fakes::Reply::Page("extra"));
        updates_->publishRelease(275);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::ListAndReleaseDisagree);
        EXPECT_EQ(failure->fileName, c.file);
        EXPECT_EQ(FileRequests(), 0u);
        ExpectRelease274Untouched();
        EXPECT_TRUE(fs::is_empty(folder_.string() + "-outside"));
    }
    fs::remove_all(folder_.string() + "-outside");
}

// The list is read against the signed manifest before anything else is done with it, and a line at a
// time: the first line the release does not hold ends the reading, before the window learns the
// list's length and before any file is fetched.
TEST_F(UpdateInstallerTest, TheListStopsAtItsFirstLineTheReleaseDoesNotHold) {
    InstallRelease274();
    std::string list = "275\r\n.\\Quorvel\r\n.\\stray-1.dat\r\n";
    // About 50000 stray names follow Quorvel, and Brevolt comes last; reading must end at
    // stray-1.dat.
    for (int line = 2; line < 50000; ++line)
        list += ".\\stray-" + std::to_string(line) + ".dat\r\n";
    updates_->setList(list + ".\\Brevolt\r\n");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);

    std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::ListAndReleaseDisagree);
    EXPECT_EQ(failure->fileName, "stray-1.dat");
    // lineCount_ staying -1 shows the list's length was never reported, so the list was not
    // counted through before checking.
    EXPECT_EQ(lineCount_, -1);
    EXPECT_EQ(FileRequests(), 0u);
    ExpectRelease274Untouched();
}

// A link of the user's in the way of a released file is told as such, before any file is fetched:
// one that leads out of the program folder, and one that makes two released paths one place.
TEST_F(UpdateInstallerTest, ALinkInTheWayOfAReleasedFileIsToldBeforeAnyDownload) {
    const fs::path outside = folder_.string() + "-outside";
    struct Case {
        const char* what;
        std::function<void()> plant;
        std::vector<std::string> release;
        UpdateFailureKind kind;
        std::string fileName;
    } cases[] = {
        {"etc a link out of the folder",
         [&] {
             // etc is moved out and linked back, so etc/newslist.dat now lies outside the program
             // folder.
             fs::rename(folder_ / "etc", outside / "etc");
             fs::create_directory_symlink(outside / "etc", folder_ / "etc");
         },
         {"Quorvel", "Brevolt", "etc/newslist.dat"},
         UpdateFailureKind::LinkInTheWay,
         "etc/newslist.dat"},
        {"a released file that is a link out of the folder",
         [&] {
             // Here the released file itself becomes a link to a file outside.
             WriteFile(outside / "news.dat", "outside");
             fs::remove(folder_ / "etc" / "newslist.dat");
             fs::create_symlink(outside / "news.dat", folder_ / "etc" / "newslist.dat");
         },
         {"Quorvel", "Brevolt", "etc/newslist.dat"},
         UpdateFailureKind::LinkInTheWay,
         "etc/newslist.dat"},
        {"two released folders made one by a link",
         [&] { fs::create_directory_symlink("etc", folder_ / "data"); },
         {"Quorvel", "Brevolt", "etc/newslist.dat", "data/newslist.dat"},
         UpdateFailureKind::PathsJoinedByLink,
         "data/newslist.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::remove_all(outside);
        fs::create_directories(outside);
        InstallRelease274();
        // The link is planted after release 274 is installed, so it changes an existing
        // installation.
        c.plant();
        NewServer();
        std::string list = "275\r\n";
        for (const std::string& path : c.release) {
            list += ".\\" + path + "\r\n";
            // Each released path gets the content "path 275" in the manifest.
            updates_->addFile(path, path + " 275");
        }
        updates_->setList(list);
        updates_->publishRelease(275);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, c.kind);
        // In the joined case the failure names data/newslist.dat, the later of the two listed
        // paths that reach the same place.
        EXPECT_EQ(failure->fileName, c.fileName);
        EXPECT_EQ(FileRequests(), 0u);
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
    }
    fs::remove_all(outside);
}

// The release number of the installation is only the signed manifest's: one that is missing or does
// not verify cannot set the floor that keeps older releases out.
TEST_F(UpdateInstallerTest, AnInstalledReleaseThatDoesNotVerifyRefusesTheUpdate) {
    SigningKey stranger;
    // The four damages are: manifest removed, signature removed, manifest re-signed by another
    // key, and a newline appended so the signature no longer covers the bytes.
    const std::function<void()> damages[] = {
        [&] { fs::remove(folder_ / "release.manifest"); },
        [&] { fs::remove(folder_ / "release.manifest.sig"); },
        [&] {
            WriteInstalledRelease(folder_, stranger, 274, {"Quorvel", "etc/newslist.dat"});
        },
        [&] { WriteFile(folder_ / "release.manifest", ReadAll(folder_ / "release.manifest") + "\n"); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        fs::remove_all(folder_);
        InstallRelease274();
        damages[i]();
        // The manifest is read after the damage, so the check confirms the install left the
        // damaged file as it found it.
        const std::string manifest = ReadAll(folder_ / "release.manifest");
        NewServer();
        updates_->setList("1\r\n.\\Quorvel\r\n");
        updates_->addFile("Quorvel", "program 1");
        // Release 1 is far below 274, yet the failure must name the installed release, so an
        // unverified installation sets no floor for the new release to be compared against.
        updates_->publishRelease(1);

        std::optional<updater::UpdateFailure> failure = install();

        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, UpdateFailureKind::InstalledReleaseNotVerified);
        EXPECT_EQ(ReadAll(folder_ / "Quorvel"), "program 274");
        EXPECT_EQ(ReadAll(folder_ / "release.manifest"), manifest);
        EXPECT_EQ(FileRequests(), 0u);
    }
}

// A replaced file keeps the mode of the file it replaces, through a link the mode of the file the
// link leads to; a new file is executable only when it is one of the two programs.
TEST_F(UpdateInstallerTest, ReplacedFilesKeepTheirModeAndNewFilesGetTheirKinds) {
    InstallRelease274();
    // owner_all with group read and execute makes 0700 | 0040 | 0010 = 0750, which the replaced
    // Quorvel must keep.
    fs::permissions(folder_ / "Quorvel",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(folder_ / "etc" / "newslist.dat", fs::perms::owner_read | fs::perms::owner_write);
    WriteFile(folder_ / "real" / "data.dat", "data 274");
    fs::permissions(folder_ / "real" / "data.dat",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // data.dat is a relative link to real/data.dat, whose mode is 0640, so its replacement takes
    // 0640 from the file the link leads to.
    fs::create_symlink("real/data.dat", folder_ / "data.dat");
    // The installed manifest is signed again for 274 with data.dat listed, so the link counts as a
    // released file.
    WriteInstalledRelease(folder_, maker_, 274, {"Quorvel", "etc/newslist.dat", "data.dat"});
    updates_->setList("275\n.\\Quorvel\n.\\etc\\newslist.dat\n.\\data.dat\n.\\Brevolt\n.\\etc\\new.dat\n");
    for (const char* path : {"Quorvel", "etc/newslist.dat", "data.dat", "Brevolt", "etc/new.dat"})
        updates_->addFile(path, std::string(path) + " 275");
    updates_->publishRelease(275);

    ASSERT_EQ(install(), std::nullopt);

    // Brevolt and etc/new.dat are new files: Brevolt, one of the programs, gets 0755, while the
    // data file gets 0644.
    const std::pair<const char*, fs::perms> modes[] = {
        {"Quorvel", fs::perms(0750)}, {"etc/newslist.dat", fs::perms(0600)}, {"data.dat", fs::perms(0640)},
        {"Brevolt", fs::perms(0755)}, {"etc/new.dat", fs::perms(0644)},
    };
    for (const auto& [path, mode] : modes) {
        EXPECT_EQ(ReadAll(folder_ / path), std::string(path) + " 275");
        // symlink_status reads the entry at the path itself, so a link still there would not
        // report its target's mode.
        EXPECT_EQ(fs::symlink_status(folder_ / path).permissions(), mode) << path;
    }
}

// The signed size bounds what is fetched: a server that sends more is cut off at one byte past it.
TEST_F(UpdateInstallerTest, ADownloadLargerThanItsSignedSizeFails) {
    InstallRelease274();
    updates_->setList("275\n.\\Quorvel\n.\\etc\\newslist.dat\n.\\Brevolt\n");
    updates_->addFile("Quorvel", "program 275");
    updates_->addFile("etc/newslist.dat", "news 275");
    updates_->addFile("Brevolt", "updater 275");
    updates_->publishRelease(275);
    // The signed entry covers the 8 bytes of "news 275", but the server sends those plus 8 << 20 =
    // 8388608 bytes of x.
    updates_->serveFile("newslist.dat", fakes::Reply::Page("news 275" + std::string(8 << 20, 'x')));

    std::optional<updater::UpdateFailure> failure = install();

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind, UpdateFailureKind::DownloadFailed);
    EXPECT_EQ(failure->fileName, "newslist.dat");
    ExpectRelease274Untouched();
}
