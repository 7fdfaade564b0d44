#include "updater/origin_check.h"

#include "signing_key.h"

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
    EXPECT_FALSE(SignatureValid("x", signature, ""));
    EXPECT_FALSE(SignatureValid("x", signature, "not base64!"));
    EXPECT_FALSE(SignatureValid("x", signature, "QUJD"));
    EXPECT_FALSE(SignatureValid("x", signature.substr(0, 63), maker.publicKeyBase64()));
    EXPECT_FALSE(SignatureValid("x", "", maker.publicKeyBase64()));
}

TEST(OriginCheck, InstalledFileIsCheckedAgainstTheSignatureBesideIt) {
    SigningKey maker;
    const auto folder = std::filesystem::temp_directory_path() / ("origin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto program = folder / "Quorvel";
    std::ofstream(program, std::ios::binary) << "binary";
    EXPECT_FALSE(updater::InstalledFileSignatureValid(program, maker.publicKeyBase64()));
    std::ofstream(updater::SignatureFileFor(program), std::ios::binary) << maker.sign("binary");
    EXPECT_TRUE(updater::InstalledFileSignatureValid(program, maker.publicKeyBase64()));
    std::ofstream(program, std::ios::binary) << "changed";
    EXPECT_FALSE(updater::InstalledFileSignatureValid(program, maker.publicKeyBase64()));
    std::filesystem::remove_all(folder);
}
