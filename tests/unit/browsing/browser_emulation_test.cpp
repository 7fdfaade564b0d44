/*
 * Checks how a version text of the installed engine becomes registry emulation values, and how
 * those values are written. IEMajorVersion reads the whole number before the first dot and counts
 * text it cannot read as 7. EmulationForMajorVersion turns that major into a level and a document
 * mode. WriteBrowserEmulation passes four writes to a callback and reports the level it set. The
 * callback takes the registry's place, so each test records writes or fails them without touching
 * the registry.
 */
#include "browsing/browser_emulation.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

using namespace browsing;

namespace {

struct VersionCase {
    const char* text;
    std::uint32_t level;
    std::uint32_t documentMode;
};

// Lets gtest show a case by its version text alone in failure messages and parameter listings.
void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.text;
}

class EmulationTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(EmulationTable, GivesLevelAndDocumentModeOfTheMajorVersion) {
    const EmulationValues values = EmulationForMajorVersion(IEMajorVersion(GetParam().text));
    EXPECT_EQ(values.level, GetParam().level);
    EXPECT_EQ(values.documentMode, GetParam().documentMode);
}

// Majors above 11 give the values of 11, and majors below 8 give those of 8. For example,
// "10.0.9200.16384" reads as 10 and gives 10000 and 100000. "9" has no dot, so it counts as 7 and
// gives 8000 and 80000. Spaces around the number are accepted, as " 10 .0" shows.
INSTANTIATE_TEST_SUITE_P(
    Versions, EmulationTable,
    ::testing::Values(VersionCase{"11.0.9600.18860", 11000, 110000}, VersionCase{"12.0", 11000, 110000},
                      VersionCase{"108.0.5359.220", 11000, 110000},
                      VersionCase{"9.0.8112.16421", 9000, 90000},
                      VersionCase{"10.0.9200.16384", 10000, 100000},
                      VersionCase{"8.0.6001.18702", 8000, 80000}, VersionCase{" 10 .0", 10000, 100000},
                      VersionCase{"9", 8000, 80000}, VersionCase{"", 8000, 80000},
                      VersionCase{"x.1", 8000, 80000}, VersionCase{"9a.0", 8000, 80000}));

TEST(IEMajorVersion, UnreadableTextCountsAsSeven) {
    EXPECT_EQ(IEMajorVersion(""), 7);
    EXPECT_EQ(IEMajorVersion("9"), 7);
    EXPECT_EQ(IEMajorVersion(".5"), 7);
    EXPECT_EQ(IEMajorVersion("abc.def"), 7);
    EXPECT_EQ(IEMajorVersion("11.0"), 11);
}

// One recorded call of the write callback. The key and name views are copied into owned strings,
// so the record does not depend on what they point to after the call.
struct Write {
    RegistryHive hive;
    std::string key;
    std::string name;
    std::uint32_t value;
};

TEST(WriteBrowserEmulation, WritesFourValuesInOrder) {
    std::vector<Write> writes;
    const int mode = WriteBrowserEmulation({10000, 100000}, [&](RegistryHive hive, std::string_view key,
                                                                std::string_view name, std::uint32_t value) {
        writes.push_back({hive, std::string(key), std::string(name), value});
        return true;
    });
    EXPECT_EQ(mode, 10000);
    ASSERT_EQ(writes.size(), 4u);
    const std::string emulation(kBrowserEmulationKey);
    const std::string document(kDocumentCompatibleModeKey);
    EXPECT_EQ(writes[0].hive, RegistryHive::CurrentUser);
    EXPECT_EQ(writes[0].key, emulation);
    EXPECT_EQ(writes[0].value, 10000u);
    EXPECT_EQ(writes[1].hive, RegistryHive::LocalMachine);
    EXPECT_EQ(writes[1].key, emulation);
    EXPECT_EQ(writes[2].hive, RegistryHive::CurrentUser);
    EXPECT_EQ(writes[2].key, document);
    EXPECT_EQ(writes[2].value, 100000u);
    EXPECT_EQ(writes[3].hive, RegistryHive::LocalMachine);
    EXPECT_EQ(writes[3].key, document);
    // Every one of the four values is named after the program's executable, whichever key and hive
    // it goes to.
    for (const Write& write : writes)
        EXPECT_EQ(write.name, "Quorvel.exe");
}

// Only current-user writes succeed here. All four writes are still tried and the level is still
// returned, so a machine hive the user cannot write does not make the whole call fail.
TEST(WriteBrowserEmulation, MachineHiveFailuresAreIgnored) {
    int attempts = 0;
    const int mode = WriteBrowserEmulation(
        {9000, 90000}, [&](RegistryHive hive, std::string_view, std::string_view, std::uint32_t) {
            ++attempts;
            return hive == RegistryHive::CurrentUser;
        });
    EXPECT_EQ(attempts, 4);
    EXPECT_EQ(mode, 9000);
}

// When no write succeeds, the result is 0 rather than the level.
TEST(WriteBrowserEmulation, EveryWriteFailedGivesZero) {
    const int mode =
        WriteBrowserEmulation({11000, 110000}, [](RegistryHive, std::string_view, std::string_view,
                                                  std::uint32_t) { return false; });
    EXPECT_EQ(mode, 0);
}

} // namespace
