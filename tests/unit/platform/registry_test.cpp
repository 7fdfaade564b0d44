/*
 * Tests the ini-file registry: each hive has its own file, values are stored as dword:hex or
 * sz:text under key and value names matched without regard to case, and reads of a missing,
 * mistyped or damaged value give an empty optional. The fixture points both hives at files in a
 * temporary folder and clears the installed browser version after each test, because that setting
 * is static and would carry over. Machine writes succeed only when the machine file already exists
 * and is writable.
 */
#include "platform/registry.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::Hive;
using platform::Registry;

namespace {

// Full key path used by most tests; lookups below change its case to check that matching ignores
// case.
constexpr const char* kEmulation =
    "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
constexpr const char* kBrowserKey = "Software\\Microsoft\\Internet Explorer";

class RegistryTest : public ::testing::Test {
  protected:
    // SetInstalledBrowserVersion is static, so it is reset here; otherwise a version set in one
    // test would answer reads in later ones.
    void TearDown() override { Registry::SetInstalledBrowserVersion(""); }

    TempFolder folder;
    // folder is declared before registry, so it is built first and its paths are ready when
    // registry is constructed.
    Registry registry{folder / "user.ini", folder / "machine.ini"};
};

} // namespace

TEST_F(RegistryTest, DwordAndStringValuesRoundTripUnderCaseInsensitiveKeys) {
    EXPECT_FALSE(registry.ReadDword(Hive::CurrentUser, kEmulation, "Quorvel.exe"));
    ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kEmulation, "Quorvel.exe", 11000));
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kEmulation, "Quorvel.exe"), 11000u);
    // These key and value names differ from the written ones only in case, yet they find the same
    // entry.
    EXPECT_EQ(registry.ReadDword(
                  Hive::CurrentUser,
                  "SOFTWARE\\microsoft\\Internet Explorer\\MAIN\\FeatureControl\\feature_browser_emulation",
                  "quorvel.EXE"),
              11000u);
    // Writing the same name again replaces the value, and the full 32-bit maximum survives the
    // round trip, stored as ffffffff.
    ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kEmulation, "Quorvel.exe", 0xFFFFFFFFu));
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kEmulation, "Quorvel.exe"), 0xFFFFFFFFu);

    ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, "Software\\Quorvel", "Name", "\x82\xA0 b"));
    EXPECT_EQ(registry.ReadString(Hive::CurrentUser, "Software\\Quorvel", "Name"), "\x82\xA0 b");
    // Sections appear in the order they were first written, with CRLF line ends and a blank line
    // between them; a dword is eight lowercase hex digits after dword:, and a string follows sz:
    // byte for byte.
    EXPECT_EQ(ReadAll(folder / "user.ini"), "[Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\"
                                            "FEATURE_BROWSER_EMULATION]\r\nQuorvel.exe=dword:ffffffff\r\n\r\n"
                                            "[Software\\Quorvel]\r\nName=sz:\x82\xA0 b\r\n");
}

TEST_F(RegistryTest, ValueOfTheOtherTypeOrDamagedReadsAsNothing) {
    ASSERT_TRUE(registry.WriteString(Hive::CurrentUser, kEmulation, "Text", "11000"));
    ASSERT_TRUE(registry.WriteDword(Hive::CurrentUser, kEmulation, "Number", 11000));
    // A value stored as one type reads as nothing through the other type, even when its text looks
    // numeric.
    EXPECT_FALSE(registry.ReadDword(Hive::CurrentUser, kEmulation, "Text"));
    EXPECT_FALSE(registry.ReadString(Hive::CurrentUser, kEmulation, "Number"));
    // Short has too few digits, Word is not hex and Bare has no type prefix; Upper shows that
    // eight uppercase hex digits are accepted, since 0x2AF8 is 11000.
    WriteAll(folder / "user.ini",
             "[K]\r\nShort=dword:1f\r\nWord=dword:zzzzzzzz\r\nBare=11000\r\nUpper=dword:00002AF8\r\n");
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, "K", "Upper"), 11000u);
    for (const char* name : {"Short", "Word", "Bare"}) {
        EXPECT_FALSE(registry.ReadDword(Hive::CurrentUser, "K", name)) << name;
        EXPECT_FALSE(registry.ReadString(Hive::CurrentUser, "K", name)) << name;
    }
}

TEST_F(RegistryTest, MachineHiveIsWrittenOnlyWhenItsFileIsThere) {
    // Without machine.ini the machine write fails and does not create the file, while the user
    // hive is still writable.
    EXPECT_FALSE(registry.WriteDword(Hive::LocalMachine, kEmulation, "Quorvel.exe", 11000));
    EXPECT_FALSE(fs::exists(folder / "machine.ini"));
    EXPECT_TRUE(registry.WriteDword(Hive::CurrentUser, kEmulation, "Quorvel.exe", 11000));

    // An empty machine.ini is enough to make the hive writable, and each hive keeps its own value
    // for the same name.
    WriteAll(folder / "machine.ini", "");
    EXPECT_TRUE(registry.WriteDword(Hive::LocalMachine, kEmulation, "Quorvel.exe", 9000));
    EXPECT_EQ(registry.ReadDword(Hive::LocalMachine, kEmulation, "Quorvel.exe"), 9000u);
    EXPECT_EQ(registry.ReadDword(Hive::CurrentUser, kEmulation, "Quorvel.exe"), 11000u);
}

TEST_F(RegistryTest, ReadOnlyMachineFileRefusesWrites) {
    // Root ignores mode 0444, so the refused write could not be observed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    WriteAll(folder / "machine.ini", "[K]\r\nV=dword:00000001\r\n");
    ::chmod((folder / "machine.ini").c_str(), 0444);
    // The refused write leaves the stored value 1 in place.
    EXPECT_FALSE(registry.WriteDword(Hive::LocalMachine, "K", "V", 2));
    EXPECT_EQ(registry.ReadDword(Hive::LocalMachine, "K", "V"), 1u);
}

TEST_F(RegistryTest, MachineHiveAnswersTheInstalledBrowserVersionWhenItHoldsNone) {
    EXPECT_FALSE(registry.ReadString(Hive::LocalMachine, kBrowserKey, "svcVersion"));
    // With no value in machine.ini, svcVersion and Version under the browser key, matched without
    // regard to case, answer the installed version; other names, the user hive and dword reads do
    // not.
    Registry::SetInstalledBrowserVersion("102.0.5005.177");
    EXPECT_EQ(registry.ReadString(Hive::LocalMachine, kBrowserKey, "svcVersion"), "102.0.5005.177");
    EXPECT_EQ(registry.ReadString(Hive::LocalMachine, "software\\microsoft\\internet explorer", "VERSION"),
              "102.0.5005.177");
    EXPECT_FALSE(registry.ReadString(Hive::LocalMachine, kBrowserKey, "Other"));
    EXPECT_FALSE(registry.ReadString(Hive::CurrentUser, kBrowserKey, "svcVersion"));
    EXPECT_FALSE(registry.ReadDword(Hive::LocalMachine, kBrowserKey, "svcVersion"));

    // A value that is actually in machine.ini takes precedence over the installed version.
    WriteAll(folder / "machine.ini",
             "[Software\\Microsoft\\Internet Explorer]\r\nsvcVersion=sz:11.0.9600.18860\r\n");
    EXPECT_EQ(registry.ReadString(Hive::LocalMachine, kBrowserKey, "svcVersion"), "11.0.9600.18860");
}

TEST(RegistryDefault, HivesLiveInTheUserConfigFolder) {
    TempFolder folder;
    ::setenv("QUORVEL_CONFIG_DIR", folder.path().c_str(), 1);
    Registry registry;
    EXPECT_TRUE(registry.WriteDword(Hive::CurrentUser, "K", "V", 1));
    WriteAll(folder / "registry_machine.ini", "");
    EXPECT_TRUE(registry.WriteDword(Hive::LocalMachine, "K", "V", 2));
    ::unsetenv("QUORVEL_CONFIG_DIR");
    // Each check reads through a registry built on one of the two files alone, which shows which
    // file each hive wrote to; none is a path that does not exist.
    EXPECT_EQ(Registry(folder / "registry_user.ini", folder / "none").ReadDword(Hive::CurrentUser, "K", "V"),
              1u);
    EXPECT_EQ(
        Registry(folder / "none", folder / "registry_machine.ini").ReadDword(Hive::LocalMachine, "K", "V"),
        2u);
}
