/*
 * Checks that an update journal written into a work folder reads back field for field, is stored
 * readable by its owner only and reads as Absent once removed, and that any text not in the exact
 * written form reads as Untrusted. The fixture opens the temporary folder as a descriptor once per
 * test, and the journal's write, read and remove calls all take that descriptor. Texts that are
 * not in the written form are put in place with WriteFile through the folder's path.
 */
#include "updater/update_journal.h"

#include "file_bytes.h"
#include "updater/folder_walk.h"

#include <gtest/gtest.h>

#include <fcntl.h>

namespace fs = std::filesystem;
using updater::JournalState;
using updater::UpdateJournal;

namespace {

// Sixty-four characters, the hash length the identities here use; a line with "ABC" in a hash's
// place is refused.
const std::string kHash(64, 'a');

class UpdateJournalTest : public ::testing::Test {
  protected:
    // folder_ is declared before work_, so it is built first and its path exists when the folder
    // is opened; swapping the two members would open a folder not yet made.
    UpdateJournalTest() : work_(updater::OpenFolder(folder_.path())) {}

    JournalState Read(UpdateJournal& journal) const {
        return updater::ReadUpdateJournal(work_.get(), journal);
    }

    TempFolder folder_;
    updater::OwnedFd work_;
};

} // namespace

TEST_F(UpdateJournalTest, ReadsBackWhatItWrote) {
    UpdateJournal written;
    written.committed = true;
    written.madeFolders = {"newdir", "newdir/sub"};
    using updater::FileIdentity;
    // The entries cover every shape: both identities, no old one (a new file), no staged one (a
    // removed file), an old link ('l') becoming a file, a name with a space and a size of zero.
    written.entries = {{"Quorvel", FileIdentity{'f', 11, kHash}, FileIdentity{'f', 12, std::string(64, 'b')}},
                       {"etc/news list.dat", std::nullopt, FileIdentity{'f', 0, std::string(64, 'c')}},
                       {"link", FileIdentity{'l', 5, kHash}, FileIdentity{'f', 1, kHash}},
                       {"skins", FileIdentity{'f', 3, kHash}, std::nullopt}};
    ASSERT_TRUE(updater::WriteUpdateJournal(work_.get(), written));

    UpdateJournal read;
    ASSERT_EQ(Read(read), JournalState::Read);

    EXPECT_TRUE(read.committed);
    EXPECT_EQ(read.madeFolders, written.madeFolders);
    ASSERT_EQ(read.entries.size(), written.entries.size());
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
        EXPECT_EQ(read.entries[i].path, written.entries[i].path);
        EXPECT_EQ(read.entries[i].old, written.entries[i].old);
        EXPECT_EQ(read.entries[i].staged, written.entries[i].staged);
    }
    // The journal names files to restore, so it is written with mode 0600.
    EXPECT_EQ(fs::status(folder_ / "journal").permissions(), fs::perms(0600));
    ASSERT_TRUE(updater::RemoveUpdateJournal(work_.get()));
    // Once removed, the journal reads as Absent, which differs from Untrusted.
    EXPECT_EQ(Read(read), JournalState::Absent);
}

// Only the form the commit writes is read; anything else could name files the update never touched.
TEST_F(UpdateJournalTest, AnythingButItsOwnFormIsUntrusted) {
    // An identity is kind, size and hash joined by colons; "-" stands for no identity.
    const std::string identity = "f:3:" + kHash;
    // Each text breaks one rule: the header, a missing final line end, an unknown state word, a
    // file line with one identity or with none, an unknown kind, a short hash, a path that climbs
    // out, is absolute, has a "." step or an empty step, or lies in the work folder (in either
    // case), an unknown verb.
    const std::string texts[] = {
        "update\nbegun\nold Quorvel\n",
        "update journal 2\nbegun\nfile - " + identity + " Quorvel",
        "update journal 2\nstarted\n",
        "update journal 2\nbegun\nfile " + identity + " Quorvel\n",
        "update journal 2\nbegun\nfile - - Quorvel\n",
        "update journal 2\nbegun\nfile x:3:" + kHash + " " + identity + " Quorvel\n",
        "update journal 2\nbegun\nfile - f:3:ABC Quorvel\n",
        "update journal 2\nbegun\nfile - " + identity + " ../outside\n",
        "update journal 2\nbegun\nfile - " + identity + " /etc/passwd\n",
        "update journal 2\nbegun\nfile - " + identity + " ./Quorvel\n",
        "update journal 2\nbegun\nfile - " + identity + " etc//newslist.dat\n",
        "update journal 2\nbegun\nfile - " + identity + " .update-work/kept-0\n",
        "update journal 2\nbegun\nfolder ../outside\n",
        "update journal 2\nbegun\nfolder .Update-Work\n",
        "update journal 2\nbegun\nremove Quorvel\n",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        WriteFile(folder_ / "journal", text);
        UpdateJournal journal;
        EXPECT_EQ(Read(journal), JournalState::Untrusted);
    }
    // The same form with a plain relative path is read, so the refusals above come from the broken
    // part alone.
    WriteFile(folder_ / "journal", "update journal 2\nbegun\nfile - " + identity + " etc/newslist.dat\n");
    UpdateJournal journal;
    EXPECT_EQ(Read(journal), JournalState::Read);
}
