/*
 * Tests the updater's Ed25519 origin check and the installed-release helpers. SignatureValid
 * checks raw bytes, and PublicKeyWellFormed checks base64 keys. The helpers accept an installed
 * file only through a signed manifest. Each test makes fresh keys with SigningKey, and
 * WriteInstalledRelease writes the signed release. Every check then runs against the maker's key
 * and against a second, unrelated key.
 */
#include "updater/origin_check.h"

#include "installed_release_writer.h"
#include "signing_key.h"
#include "updater/installed_release.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using updater::SignatureValid;

// The data holds a NUL and a 0xff byte and is given an explicit length of 15. The check must
// therefore cover every byte rather than stop at the NUL.
TEST(OriginCheck, AcceptsOnlyTheMakersSignatureOfTheSameBytes) {
    SigningKey maker;
    SigningKey other;
    const std::string data("program bytes\0\xff", 15);
    const std::string signature = maker.sign(data);

    EXPECT_TRUE(SignatureValid(data, signature, maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid(data + "x", signature, maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid(data, other.sign(data), maker.publicKeyBase64()));
    std::string flipped = signature;
    // Flipping the lowest bit of one signature byte must be enough to fail the check.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    EXPECT_FALSE(SignatureValid(data, flipped, maker.publicKeyBase64()));
}

TEST(OriginCheck, MalformedKeyOrSignatureIsRefused) {
    SigningKey maker;
    const std::string signature = maker.sign("x");
    // Keys that are empty, not base64 at all, or not a whole key are refused by both the
    // well-formedness check and verification.
    for (const char* key : {"", "not base64!", "QUJD"}) {
        EXPECT_FALSE(updater::PublicKeyWellFormed(key)) << key;
        EXPECT_FALSE(SignatureValid("x", signature, key)) << key;
    }
    EXPECT_TRUE(updater::PublicKeyWellFormed(maker.publicKeyBase64()));
    // A signature one byte short of Ed25519's 64 bytes is refused, and so is an empty one.
    EXPECT_FALSE(SignatureValid("x", signature.substr(0, 63), maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid("x", "", maker.publicKeyBase64()));
}

// A key of small order makes any manifest verify with a constant signature; one off the curve verifies
// nothing. Neither is a key.
TEST(OriginCheck, AKeyOfSmallOrderOrOffTheCurveIsRefused) {
    struct Case {
        const char* what;
        const char* key;
    } cases[] = {
        {"the identity", "AQAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="},
        {"the identity written with y above the field", "7v///////////////////////////////////////38="},
        {"the point of order two", "7P///////////////////////////////////////38="},
        {"a point of order four", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="},
        {"a point of order eight", "xxdqcD1N2E+6PAt2DRBnDyogU/osOczGTsf9d5KsA3o="},
        {"y = 2, which no point has", "AgAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="},
    };
    // R the identity and S zero: what every message's signature is under the identity key.
    const std::string constantSignature = std::string(1, '\x01') + std::string(63, '\0');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(updater::PublicKeyWellFormed(c.key));
        // Each case must fail both checks, so this constant signature never passes under such a
        // key.
        EXPECT_FALSE(SignatureValid("release 999\n", constantSignature, c.key));
    }
}

TEST(OriginCheck, AnInstalledFileIsTheMakersWhenTheSignedReleaseHoldsItsBytes) {
    SigningKey maker;
    const TempFolder temp;
    const auto folder = temp.path();
    std::filesystem::create_directories(folder / "etc");
    std::ofstream(folder / "Quorvel", std::ios::binary) << "binary";
    std::ofstream(folder / "etc" / "data.dat", std::ios::binary) << "data";
    // Before any signed manifest is written, the folder has no verified release, and none of its
    // files counts as released.
    EXPECT_EQ(updater::VerifiedInstalledRelease(folder, maker.publicKeyBase64()), std::nullopt);
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));

    // Once release 275 is signed over Quorvel alone, the folder verifies as 275 under the maker's
    // key only. The etc/data.dat file, left out of the release, stays unreleased.
    WriteInstalledRelease(folder, maker, 275, {"Quorvel"});
    EXPECT_EQ(updater::VerifiedInstalledRelease(folder, maker.publicKeyBase64()), 275);
    EXPECT_EQ(updater::VerifiedInstalledRelease(folder, SigningKey().publicKeyBase64()), std::nullopt);
    EXPECT_TRUE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "etc/data.dat", maker.publicKeyBase64()));
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", SigningKey().publicKeyBase64()));
    // An empty key verifies nothing.
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", ""));

    // Changing one byte of Quorvel after signing makes it no longer the released file, because its
    // bytes no longer match the manifest.
    std::ofstream(folder / "Quorvel", std::ios::binary) << "binarY";
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));
}
