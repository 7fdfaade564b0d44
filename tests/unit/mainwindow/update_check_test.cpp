/*
 * Checks three things: when the update notice is due, that the updater in the program folder
 * starts only under a release manifest signed with the configured key, and the address updates are
 * fetched from.
 */
#include "mainwindow/update_check.h"
#include "platform/digest_hex.h"
#include "updater/release_manifest.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

// Both 273 and 275 are due, while 274 and 0 are not. Without a blog list, no version is due.
TEST(UpdateCheck, NoticeOnlyAfterAnUpdateOfAnInstallationWithBlogs) {
    struct Case {
        int ver;
        bool blogList;
        bool due;
    } cases[] = {
        {0, false, false}, {0, true, false},   {273, true, true},
        {275, true, true}, {274, true, false}, {273, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainwindow::UpdateNoticeDue(c.ver, c.blogList), c.due) << c.ver << " " << c.blogList;
}

TEST(UpdateCheck, AnUpdaterWithoutTheMakersSignedReleaseIsNotStarted) {
    const TempFolder temp;
    const auto folder = temp.path();
    const auto marker = folder / "ran.txt";
    // The updater here is a script that only creates a marker file, so whether it ran shows on
    // disk.
    const std::string script = "#!/bin/sh\ntouch '" + marker.string() + "'\n";
    std::ofstream(folder / "Brevolt") << script;
    std::filesystem::permissions(folder / "Brevolt", std::filesystem::perms::owner_all);
    appdata::ServiceSettings services;
    services.makerServer = "http://update.localhost";

    EXPECT_FALSE(mainwindow::StartUpdater(folder, services));
    // A manifest that names the updater's bytes, under a signature that is not the key's.
    std::ofstream(folder / "release.manifest")
        << "release 275\n"
        << platform::Sha256Hex(script) << " " << script.size() << " Brevolt\n";
    // The manifest matches the script's hash and size, but the signature is 64 filler bytes.
    // Start-up must therefore be refused on the signature alone.
    std::ofstream(folder / "release.manifest.sig") << std::string(64, 'x');
    services.updatePublicKey = "fawjcxBY54OFFR+f2qpToiOX/BhU9w/Vg4iUCPo8oB8=";
    EXPECT_FALSE(mainwindow::StartUpdater(folder, services));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(UpdateCheck, BaseAddressIsTheMakersUpFolder) {
    appdata::ServiceSettings services;
    services.makerServer = "https://maker.example";
    // The result is the maker server's address followed by "/up/".
    EXPECT_EQ(mainwindow::UpdateBaseAddress(services), "https://maker.example/up/");
}
