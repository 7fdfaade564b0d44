#include "updater/origin_check.h"

#include "installed_release_writer.h"
#include "signing_key.h"
#include "updater/installed_release.h"

#include <gtest/gtest.h>

#include <fstream>

using updater::SignatureValid;

TEST(OriginCheck, AcceptsOnlyTheMakersSignatureOfTheSameBytes) {
    SigningKey maker;
    SigningKey other;
    const std::string data("program bytes\0\xff", 15);
    const std::string signature = maker.sign(data);

    EXPECT_TRUE(SignatureValid(data, signature, maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid(data + "x", signature, maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid(data, other.sign(data), maker.publicKeyBase64()));
    std::string flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    EXPECT_FALSE(SignatureValid(data, flipped, maker.publicKeyBase64()));
}

TEST(OriginCheck, MalformedKeyOrSignatureIsRefused) {
    SigningKey maker;
    const std::string signature = maker.sign("x");
    for (const char* key : {"", "not base64!", "QUJD"}) {
        EXPECT_FALSE(updater::PublicKeyWellFormed(key)) << key;
        EXPECT_FALSE(SignatureValid("x", signature, key)) << key;
    }
    EXPECT_TRUE(updater::PublicKeyWellFormed(maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid("x", signature.substr(0, 63), maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid("x", "", maker.publicKeyBase64()));
}

TEST(OriginCheck, AnInstalledFileIsTheMakersWhenTheSignedReleaseHoldsItsBytes) {
    SigningKey maker;
    const auto folder = std::filesystem::temp_directory_path() / ("origin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "etc");
    std::ofstream(folder / "Quorvel", std::ios::binary) << "binary";
    std::ofstream(folder / "etc" / "data.dat", std::ios::binary) << "data";
    EXPECT_EQ(updater::InstalledReleaseNumber(folder), 0);
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));

    WriteInstalledRelease(folder, maker, 275, {"Quorvel"});
    EXPECT_EQ(updater::InstalledReleaseNumber(folder), 275);
    EXPECT_TRUE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "etc/data.dat", maker.publicKeyBase64()));
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", SigningKey().publicKeyBase64()));
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", ""));

    std::ofstream(folder / "Quorvel", std::ios::binary) << "binarY";
    EXPECT_FALSE(updater::InstalledFileIsReleased(folder, "Quorvel", maker.publicKeyBase64()));
    std::filesystem::remove_all(folder);
}
