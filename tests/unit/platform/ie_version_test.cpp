/*
 * Checks GetIEVersion against a file-backed registry kept in a temporary folder. Under the machine
 * hive, the service version string wins when it is not blank, and the plain version string comes
 * next. With no values, the version given to SetInstalledBrowserVersion is answered; otherwise the
 * result is empty text.
 */
#include "textutil/ie_version.h"

#include "platform/registry.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

using platform::Hive;
using platform::Registry;

namespace {

constexpr const char* kBrowserKey = "Software\\Microsoft\\Internet Explorer";

class IEVersionTest : public ::testing::Test {
  protected:
    // The machine hive file is created empty, so every test starts from an existing hive with no
    // values.
    void SetUp() override { WriteAll(folder / "machine.ini", ""); }
    // The installed browser version is static, so it is cleared to keep it out of later tests.
    void TearDown() override { Registry::SetInstalledBrowserVersion(""); }

    TempFolder folder;
    Registry registry{folder / "user.ini", folder / "machine.ini"};
};

} // namespace

TEST_F(IEVersionTest, ServiceVersionWinsWhenNotBlank) {
    registry.WriteString(Hive::LocalMachine, kBrowserKey, "svcVersion", "11.0.9600.18860");
    registry.WriteString(Hive::LocalMachine, kBrowserKey, "Version", "9.11.9600.18860");
    EXPECT_EQ(GetIEVersion(registry), "11.0.9600.18860");
}

TEST_F(IEVersionTest, BlankMissingOrNonStringServiceVersionFallsBackToVersion) {
    registry.WriteString(Hive::LocalMachine, kBrowserKey, "Version", "9.0.8112.16421");
    EXPECT_EQ(GetIEVersion(registry), "9.0.8112.16421");
    registry.WriteString(Hive::LocalMachine, kBrowserKey, "svcVersion", "   ");
    EXPECT_EQ(GetIEVersion(registry), "9.0.8112.16421");
    // A DWORD under the service name is not text, so it is passed over like a missing value.
    registry.WriteDword(Hive::LocalMachine, kBrowserKey, "svcVersion", 11);
    EXPECT_EQ(GetIEVersion(registry), "9.0.8112.16421");
}

TEST_F(IEVersionTest, NothingReadableGivesEmptyText) {
    EXPECT_EQ(GetIEVersion(registry), "");
    registry.WriteDword(Hive::LocalMachine, kBrowserKey, "Version", 9);
    EXPECT_EQ(GetIEVersion(registry), "");
    // The current user's hive is not where the version lives.
    registry.WriteString(Hive::CurrentUser, kBrowserKey, "svcVersion", "11.0");
    EXPECT_EQ(GetIEVersion(registry), "");
}

TEST_F(IEVersionTest, WithoutValuesTheEmbeddedBrowserVersionIsAnswered) {
    Registry::SetInstalledBrowserVersion("102.0.5005.177");
    EXPECT_EQ(GetIEVersion(registry), "102.0.5005.177");
}

TEST_F(IEVersionTest, DefaultRegistryReadsTheUserConfigFolder) {
    ::setenv("QUORVEL_CONFIG_DIR", folder.path().c_str(), 1);
    WriteAll(folder / "registry_machine.ini",
             "[Software\\Microsoft\\Internet Explorer]\r\nVersion=sz:8.0.6001.18702\r\n");
    EXPECT_EQ(GetIEVersion(), "8.0.6001.18702");
    ::unsetenv("QUORVEL_CONFIG_DIR");
}
