/*
 * Tests the parser for the signed release manifest. The manifest's first line is "release N",
 * followed by one line per file giving a lowercase SHA-256 hex digest, a size and a path. The
 * tests also cover BytesMatch, which compares bytes with one entry. The parse is all or nothing:
 * one malformed line means no manifest at all.
 */
#include "updater/release_manifest.h"

#include "platform/digest_hex.h"

#include <gtest/gtest.h>

using updater::ParseReleaseManifest;

namespace {

// SHA-256 of "abc".
const std::string kAbcHash = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

} // namespace

TEST(ReleaseManifest, ReadsTheReleaseAndEveryFile) {
    // A path may hold spaces, since everything after the size is taken as the path.
    auto manifest = ParseReleaseManifest("release 275\n" + kAbcHash + " 3 Quorvel\n" + kAbcHash + " 3 etc/a b.dat\n");
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->release, 275);
    ASSERT_EQ(manifest->files.size(), 2u);
    EXPECT_EQ(manifest->files[1].path, "etc/a b.dat");
    EXPECT_EQ(manifest->files[1].size, 3u);
    // find matches the whole relative path, joined with '/'. A bare file name or a folder finds
    // nothing.
    EXPECT_EQ(manifest->find(std::filesystem::path("etc") / "a b.dat"), &manifest->files[1]);
    EXPECT_EQ(manifest->find("a b.dat"), nullptr);
    EXPECT_EQ(manifest->find("etc"), nullptr);
}

TEST(ReleaseManifest, AnythingElseIsNoManifest) {
    const std::string entry = kAbcHash + " 3 Quorvel\n";
    // Each text is refused: empty text, no final newline, and a release that is not a positive
    // number or has a capital R. Also refused are CR line ends, a trailing blank line, and a
    // missing or blank path. A negative size and a short or uppercase hash fail too.
    for (const std::string& text : std::vector<std::string>{
             std::string(""),
             std::string("release 275"),
             "release 0\n" + entry,
             "release -1\n" + entry,
             "release x\n" + entry,
             "Release 275\n" + entry,
             "release 275\r\n" + entry,
             "release 275\n" + entry + "\n",
             "release 275\n" + kAbcHash + " 3\n",
             "release 275\n" + kAbcHash + " 3 \n",
             "release 275\n" + kAbcHash + " -3 Quorvel\n",
             "release 275\n" + kAbcHash.substr(1) + " 3 Quorvel\n",
             "release 275\nBA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD 3 Quorvel\n",
             "release 275\n" + entry.substr(0, entry.size() - 1),
         })
        EXPECT_FALSE(ParseReleaseManifest(text).has_value()) << text;
    // A release with no files is still a manifest.
    EXPECT_TRUE(ParseReleaseManifest("release 1\n").has_value());
}

TEST(ReleaseManifest, BytesMatchOnlyBySizeAndHash) {
    const updater::ManifestEntry entry{"a", 3, kAbcHash};
    EXPECT_EQ(platform::Sha256Hex("abc"), kAbcHash);
    EXPECT_TRUE(updater::BytesMatch(entry, "abc"));
    EXPECT_FALSE(updater::BytesMatch(entry, "abd"));
    // The size counts as well, so the right hash with the wrong size fails.
    EXPECT_FALSE(updater::BytesMatch({"a", 4, kAbcHash}, "abc"));
}
