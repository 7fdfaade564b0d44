/*
 * Tests SettingsFileCache, which keeps file contents obtained through a reader the caller supplies
 * and goes back to the disk only when the file has changed, checked here both directly and through
 * IniFile. The cache is shared across the process, so the first test allows for an earlier test
 * having filled it already. The other tests check that a same-size rewrite in place, a replacement
 * by rename, a removal and an instance's own writes are all seen at once.
 */
#include "platform/ini_file.h"
#include "platform/settings_file_cache.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::SettingsFileCache;

struct CountingReader {
    int reads = 0;
    // Counts every call, so the tests can tell a cached answer from a real read.
    std::optional<std::string> operator()(const std::filesystem::path& file) {
        ++reads;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

void WriteInPlace(const std::filesystem::path& file, const std::string& bytes) {
    // Truncates and rewrites the same file in place, unlike the rename below, which swaps in a
    // different file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(SettingsFileCache, FileThatStandsStillIsReadOnce) {
    // The test program's own file was last changed when it was built, before it runs.
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe");
    CountingReader reader;
    // Read takes a callable; wrapping reader by reference keeps the read count in this test's
    // object.
    const auto read = [&reader](const std::filesystem::path& path) { return reader(path); };
    const auto first = SettingsFileCache::Read(file, read);
    const int readsSoFar = reader.reads; // none when an earlier test in this process kept it already
    const auto second = SettingsFileCache::Read(file, read);
    const auto third = SettingsFileCache::Read(file, read);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(*first, *second);
    EXPECT_EQ(*first, *third);
    EXPECT_EQ(reader.reads, readsSoFar);
    // Three calls cause at most one real read, and none if the file was already cached.
    EXPECT_LE(readsSoFar, 1);
}

TEST(SettingsFileCache, ChangesOnDiskAreSeenAtOnce) {
    TempFolder folder;
    const auto file = folder / "config.ini";
    platform::IniFile ini(file);
    // Rewritten in place with the same size within one clock tick, and replaced by another file.
    WriteInPlace(file, "[A]\r\nK=1\r\n");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "1");
    // Same length as the previous contents, so the cache has to notice the change by more than the
    // file's size.
    WriteInPlace(file, "[A]\r\nK=2\r\n");
    EXPECT_EQ(ini.ReadString("A", "K", ""), "2");
    const auto other = folder / "other.ini";
    WriteInPlace(other, "[A]\r\nK=3\r\n");
    std::filesystem::rename(other, file);
    EXPECT_EQ(ini.ReadString("A", "K", ""), "3");
    std::filesystem::remove(file);
    // A removed file gives the default, not the last contents that were seen.
    EXPECT_EQ(ini.ReadString("A", "K", "gone"), "gone");
}

TEST(SettingsFileCache, OwnWritesAreReadBackAndSeenByOtherInstances) {
    TempFolder folder;
    const auto file = folder / "config.ini";
    platform::IniFile writer(file);
    ASSERT_TRUE(writer.WriteString("A", "K", "first"));
    ASSERT_TRUE(writer.WriteString("A", "L", "second"));
    // The extra . still names the same file, and a separate IniFile sees the writer's values at
    // once.
    const platform::IniFile reader(folder.path() / "." / "config.ini");
    EXPECT_EQ(reader.ReadString("A", "K", ""), "first");
    // Section and key lookups ignore case.
    EXPECT_EQ(reader.ReadString("a", "l", ""), "second");
    std::ifstream in(file, std::ios::binary);
    // Two writes to one section give a single section holding both keys in write order, with CRLF
    // line ends and no trailing blank line.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "[A]\r\nK=first\r\nL=second\r\n");
}

} // namespace
