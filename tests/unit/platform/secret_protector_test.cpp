/*
 * Tests SecretProtector, which seals secrets with a 32-byte key file and opens them again,
 * reporting each result as a SecretState and the key file's health as a KeyCondition. protect
 * makes the key on first use with mode 0600 and refuses a key that is a link, that others can
 * read, or that another user owns. unprotect returns empty values and values without the mark
 * unchanged as Plain, and anything that fails to open as Unreadable with an empty value. Some
 * tests run under limited file systems or on several threads to check that concurrent makers agree
 * on one whole key and leave nothing beside it. A missing key for existing values is replaced only
 * after a consent callback, which is asked once.
 */
#include "platform/secret_protector.h"

#include "temp_folder.h"
#include "thread_limits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::SecretProtector;
using platform::SecretState;

TEST(SecretProtector, RoundTripGivesOnePrintableFieldWithTheMark) {
    TempFolder folder;
    SecretProtector protector(folder / "secret.key");
    // Covers a single byte, quotes, commas, equals signs and blanks, raw high bytes, and a
    // 1000-byte value.
    const std::string secrets[] = {"p", "pass\"word,with=\t blanks", "\x83\x70\x83\x58\x5C",
                                   std::string(1000, 'x')};
    for (const std::string& plain : secrets) {
        auto stored = protector.protect(plain);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(SecretProtector::IsProtected(*stored));
        // The stored form must be one field with no quote, apostrophe, comma, blank, tab, line
        // break or NUL; the explicit length 8 keeps the NUL in the search set.
        EXPECT_EQ(stored->find_first_of(std::string("\"', \t\r\n\0", 8)), std::string::npos) << *stored;
        // A short secret could turn up in the encoded text by chance, so only longer ones are
        // checked for not showing through.
        if (plain.size() > 4) {
            EXPECT_EQ(stored->find(plain), std::string::npos);
        }
        auto back = protector.unprotect(*stored);
        EXPECT_EQ(back.state, SecretState::Decrypted);
        EXPECT_EQ(back.value, plain);
    }
}

TEST(SecretProtector, EachProtectionUsesAFreshNonceAndAnotherInstanceReadsIt) {
    TempFolder folder;
    SecretProtector first(folder / "secret.key");
    auto a = first.protect("same");
    auto b = first.protect("same");
    ASSERT_TRUE(a && b);
    // Two protections of the same text differ, so each draws a fresh nonce, and a second instance
    // over the same key file opens both.
    EXPECT_NE(*a, *b);
    SecretProtector second(folder / "secret.key");
    EXPECT_EQ(second.unprotect(*a).value, "same");
    EXPECT_EQ(second.unprotect(*b).state, SecretState::Decrypted);
}

TEST(SecretProtector, EmptyStaysEmptyAndOldPlainValuesComeBackAsTheyAre) {
    TempFolder folder;
    SecretProtector protector(folder / "secret.key");
    // The empty string is returned as it is, with no key involved.
    EXPECT_EQ(protector.protect(""), std::string());
    auto empty = protector.unprotect("");
    EXPECT_EQ(empty.state, SecretState::Plain);
    EXPECT_EQ(empty.value, "");
    // Text without the mark is taken as an old unprotected value and returned unchanged, blanks
    // included.
    auto old = protector.unprotect(" old plain password ");
    EXPECT_EQ(old.state, SecretState::Plain);
    EXPECT_EQ(old.value, " old plain password ");
    // Neither needs the key, so none is made yet.
    EXPECT_FALSE(fs::exists(folder / "secret.key"));
}

// A key someone else could read, change or plant protects nothing: it is refused, with what is wrong,
// and no secret is sealed with it.
TEST(SecretProtector, AKeyFileOthersCouldTouchIsRefusedWithWhatIsWrong) {
    TempFolder folder;
    // A first protect creates a proper key, which is then copied into each unsafe setting below.
    ASSERT_TRUE(SecretProtector(folder / "secret.key").protect("x"));
    TempFolder open;
    // Mode 0755 lets others read this folder, and the detail then reports the folder's path in
    // front of the problem.
    fs::permissions(open.path(), fs::perms(0755));
    fs::copy_file(folder / "secret.key", open / "secret.key");
    fs::create_symlink(folder / "secret.key", folder / "linked.key");
    fs::copy_file(folder / "secret.key", folder / "readable.key");
    fs::permissions(folder / "readable.key", fs::perms(0644));
    // Each case gives a key file and the exact detail KeyCondition must report: a link, a file
    // others can read, and a file inside a folder others can read.
    struct Case {
        fs::path keyFile;
        std::string detail;
    } cases[] = {
        {folder / "linked.key", "シンボリックリンクです"},
        {folder / "readable.key", "ほかのユーザーも読めます"},
        {open / "secret.key", open.path().string() + ": ほかのユーザーも読めます"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyFile);
        SecretProtector protector(c.keyFile);
        const platform::KeyCondition condition = protector.keyCondition();
        EXPECT_EQ(condition.state, platform::KeyState::Unsafe);
        EXPECT_EQ(condition.detail, c.detail);
        // An unsafe key is never used: protect gives nullopt rather than sealing with it.
        EXPECT_EQ(protector.protect("secret"), std::nullopt);
    }
    // Only root can give the file another owner; uid and gid 65534 simply differ from the test
    // user's.
    if (::geteuid() == 0) {
        fs::copy_file(folder / "secret.key", folder / "theirs.key");
        ASSERT_EQ(::chown((folder / "theirs.key").c_str(), 65534, 65534), 0);
        SecretProtector protector(folder / "theirs.key");
        EXPECT_EQ(protector.keyCondition().detail, "ほかのユーザーのものです");
    }
}

namespace {

// The folder holds the key alone, whole and the user's only: nothing left of its making.
void ExpectTheKeyAlone(const TempFolder& folder) {
    struct stat info {};
    ASSERT_EQ(::stat((folder / "secret.key").c_str(), &info), 0);
    // Only the owner may read or write the key, and it is exactly 32 bytes long.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);
    // Exactly one directory entry: any temporary or lock file left from making the key would raise
    // the count.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

} // namespace

TEST(SecretProtector, KeyFileIsMadeOnFirstUseWithMode0600) {
    TempFolder folder;
    SecretProtector protector(folder / "secret.key");
    ASSERT_TRUE(protector.protect("x"));
    ExpectTheKeyAlone(folder);
}

// FAT, exFAT and many FUSE mounts make no hard links, and some file systems refuse a rename that must
// not replace, or locks: the key is made there all the same, and the secret it sealed opens again.
TEST(SecretProtector, KeyIsMadeOnAFileSystemWithoutHardLinks) {
    // Each limit removes one more file system feature, and under every one of them the key must
    // still be made, must open the value sealed with it and must stand alone.
    for (const FileSystemLimit limit :
         {FileSystemLimit::NoHardLinks, FileSystemLimit::NoHardLinksNorNoReplaceRename,
          FileSystemLimit::NoHardLinksNorNoReplaceRenameNorLocks}) {
        SCOPED_TRACE(static_cast<int>(limit));
        TempFolder folder;
        std::optional<std::string> stored;
        // Only the making runs under the limit; the checks after it run normally and read the key
        // the limited maker left.
        RunOnFileSystemWith(limit, [&] { stored = SecretProtector(folder / "secret.key").protect("x"); });
        ASSERT_TRUE(stored);
        EXPECT_EQ(SecretProtector(folder / "secret.key").unprotect(*stored).value, "x");
        ExpectTheKeyAlone(folder);
    }
}

// A key that cannot be made is told with the system's reason, never as a key that went missing.
TEST(SecretProtector, AKeyThatCannotBeMadeIsToldWithTheReason) {
    TempFolder folder;
    // Read and execute without write: the folder can be listed, but no file can be created in it.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    std::optional<std::string> stored;
    platform::KeyCondition condition;
    {
        NoPermissionOverride asAnOrdinaryUser;
        SecretProtector protector(folder / "secret.key");
        stored = protector.protect("x");
        EXPECT_TRUE(protector.refusedForKey());
        condition = protector.keyCondition();
    }
    fs::permissions(folder.path(), fs::perms::owner_all);

    EXPECT_EQ(stored, std::nullopt);
    // A key that cannot be made is reported as NotCreated with the system's reason as the detail,
    // not as Missing, and the folder stays empty.
    EXPECT_EQ(condition.state, platform::KeyState::NotCreated);
    EXPECT_EQ(condition.detail, "アクセスが拒否されました");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

namespace {

// Eight protectors start together, each on a thread of its own (on a file system with the limit, when
// one is given): each protects, with the one key that stays, and nothing else is left beside it.
void ExpectProtectorsStartingTogetherAgree(std::optional<FileSystemLimit> limit) {
    TempFolder folder;
    // One slot per thread, and each thread writes only its own slot, so the slots need no lock.
    std::vector<std::optional<std::string>> stored(8);
    std::vector<std::thread> threads;
    for (auto& value : stored)
        threads.emplace_back([&folder, &value, limit] {
            const auto protect = [&] { value = SecretProtector(folder / "secret.key").protect("x"); };
            if (limit)
                RunOnFileSystemWith(*limit, protect);
            else
                protect();
        });
    for (auto& thread : threads)
        thread.join();
    // A protector made after all threads finish must open every value, so all eight must have
    // sealed with the one key that remained.
    SecretProtector later(folder / "secret.key");
    for (const auto& value : stored) {
        ASSERT_TRUE(value);
        EXPECT_EQ(later.unprotect(*value).state, SecretState::Decrypted);
    }
    // A single entry means no maker that lost the race left a second key or a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

} // namespace

TEST(SecretProtector, ProtectorsStartingTogetherAgreeOnOneKey) {
    for (const std::optional<FileSystemLimit> limit :
         {std::optional<FileSystemLimit>(), std::optional(FileSystemLimit::NoHardLinks)}) {
        SCOPED_TRACE(limit ? "without hard links" : "with hard links");
        ExpectProtectorsStartingTogetherAgree(limit);
    }
}

// Where neither hard links nor a rename that keeps an existing file exist, makers starting together
// still never show one another a key in part (which reads as a damaged key and refuses the secret).
// Many rounds, as a maker reads while another writes only for a moment.
TEST(SecretProtector, MakersWithoutANoReplaceRenameNeverShowAKeyInPart) {
    // Stops at the first failing round, so one race does not flood the log with a hundred
    // failures.
    for (int round = 0; round < 100 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        ExpectProtectorsStartingTogetherAgree(FileSystemLimit::NoHardLinksNorNoReplaceRename);
    }
}

TEST(SecretProtector, ValueOfAnotherKeyIsUnreadableAndEmpty) {
    TempFolder mine;
    TempFolder theirs;
    auto stored = SecretProtector(theirs / "secret.key").protect("their password");
    ASSERT_TRUE(stored);
    auto result = SecretProtector(mine / "secret.key").unprotect(*stored);
    // A value sealed under another key opens as Unreadable with no text, never as garbled text.
    EXPECT_EQ(result.state, SecretState::Unreadable);
    EXPECT_EQ(result.value, "");
}

TEST(SecretProtector, TamperedOrDamagedValuesAreRefused) {
    TempFolder folder;
    SecretProtector protector(folder / "secret.key");
    auto stored = protector.protect("token secret");
    ASSERT_TRUE(stored);
    std::string flipped = *stored;
    // Changes one character just past the middle, swapping A and B so the byte always ends up
    // different.
    char& middle = flipped[flipped.size() / 2 + 3];
    middle = middle == 'A' ? 'B' : 'A';
    // Also refused: a cut-off tail, the mark alone, text after the mark that is not base64, and a
    // very short payload.
    const std::string damaged[] = {flipped, stored->substr(0, stored->size() - 4),
                                   "QVP1:", "QVP1:!!not base64!!", "QVP1:AAAA"};
    for (const std::string& value : damaged) {
        SCOPED_TRACE(value);
        auto result = protector.unprotect(value);
        EXPECT_EQ(result.state, SecretState::Unreadable);
        EXPECT_EQ(result.value, "");
    }
}

TEST(SecretProtector, DamagedKeyFileIsLeftAloneAndNothingIsProtected) {
    TempFolder folder;
    // A 5-byte private key file counts as damaged: protect refuses and leaves the file as it was
    // instead of replacing it.
    WritePrivate(folder / "secret.key", "short");
    SecretProtector protector(folder / "secret.key");
    EXPECT_FALSE(protector.protect("x"));
    EXPECT_EQ(ReadAll(folder / "secret.key"), "short");
    // A value with the mark and a longer payload still reads as Unreadable under a damaged key.
    EXPECT_EQ(protector.unprotect("QVP1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA").state,
              SecretState::Unreadable);
}

TEST(SecretProtector, DefaultKeyLivesInTheUserConfigFolder) {
    TempFolder folder;
    ::setenv("QUORVEL_CONFIG_DIR", folder.path().c_str(), 1);
    auto stored = SecretProtector().protect("x");
    ::unsetenv("QUORVEL_CONFIG_DIR");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(fs::exists(folder / "secret.key"));
    EXPECT_EQ(SecretProtector(folder / "secret.key").unprotect(*stored).value, "x");
}

TEST(SecretProtector, MissingKeyOfStoredValuesIsReplacedOnlyWithConsentAskedOnce) {
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        TempFolder folder;
        // A value sealed with a key that is then deleted, so the stored data outlives its key.
        const auto stored = SecretProtector(folder / "secret.key").protect("old");
        ASSERT_TRUE(stored);
        const std::string oldKey = ReadAll(folder / "secret.key");
        fs::remove(folder / "secret.key");
        SecretProtector protector(folder / "secret.key");
        int asked = 0;
        // The callback counts how often consent is asked and answers with agree.
        protector.setKeyCreationConsent([&] {
            ++asked;
            return agree;
        });

        // The old value cannot be opened and the key reads as Missing; neither step asks for
        // consent.
        EXPECT_EQ(protector.unprotect(*stored).state, SecretState::Unreadable);
        EXPECT_EQ(protector.keyCondition().state, platform::KeyState::Missing);
        // Two protects but one question: the answer is kept, so a refusal keeps refusing, and a
        // yes makes a single key that serves both.
        EXPECT_EQ(protector.protect("new").has_value(), agree);
        EXPECT_EQ(protector.protect("newer").has_value(), agree);

        EXPECT_EQ(asked, 1);
        EXPECT_EQ(fs::exists(folder / "secret.key"), agree);
        // After a refusal nothing was written, so putting the old key back makes the old value
        // open again.
        if (!agree) {
            WritePrivate(folder / "secret.key", oldKey);
            EXPECT_EQ(SecretProtector(folder / "secret.key").unprotect(*stored).value, "old");
        }
    }
}

TEST(SecretProtector, KeyConditionSaysWhatIsWrongWithTheFile) {
    TempFolder folder;
    const fs::path key = folder / "secret.key";
    // keyCondition only inspects the file: a missing key is reported without being created.
    EXPECT_EQ(SecretProtector(key).keyCondition().state, platform::KeyState::Missing);
    EXPECT_FALSE(fs::exists(key));
    // 33 bytes is Damaged while exactly 32 is Usable, so the size must match exactly.
    WritePrivate(key, std::string(33, 'k'));
    EXPECT_EQ(SecretProtector(key).keyCondition().state, platform::KeyState::Damaged);
    WritePrivate(key, std::string(32, 'k'));
    EXPECT_EQ(SecretProtector(key).keyCondition().state, platform::KeyState::Usable);
    fs::remove(key);
    // A directory in the key's place cannot be read as a key, and the detail must say why.
    fs::create_directory(key);
    const platform::KeyCondition unreadable = SecretProtector(key).keyCondition();
    EXPECT_EQ(unreadable.state, platform::KeyState::Unreadable);
    EXPECT_FALSE(unreadable.detail.empty());
    // A pipe with no writer would block a plain open for ever.
    fs::remove(key);
    ASSERT_EQ(::mkfifo(key.c_str(), 0600), 0);
    EXPECT_EQ(SecretProtector(key).keyCondition().detail, "通常のファイルではありません");
}
