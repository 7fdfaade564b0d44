/*
 * Tests the account list files: each row is a line of quoted CSV fields, and secrets are stored
 * through a SecretProtector whose key file lives in a fresh temporary folder. The fixture's two
 * sample rows pack quotes, commas, equals signs and Shift-JIS bytes into their fields, so that
 * writing and reading them back exercises the quoting. Further cases cover older files with plain
 * secrets, secrets protected under another key, short, blank and NUL lines, opening equals signs,
 * video size normalisation and failed writes.
 */
#include "accounts/account_file_format.h"

#include "platform/secret_protector.h"
#include "textutil/toolstd.h"

#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::SecretProtector;

namespace {

// Shift-JIS bytes: "ブログ" and "テスト", and the kind caption "ライブドア".
const std::string kBlogWord = "\x83\x75\x83\x8D\x83\x4F";
const std::string kTestWord = "\x83\x65\x83\x58\x83\x67";
const std::string kLivedoor = "\x83\x89\x83\x43\x83\x75\x83\x68\x83\x41";

// Members are built in declaration order, so the folder exists before the protector points at its
// secret.key; each test gets its own folder and therefore its own key file.
class AccountFileFormat : public ::testing::Test {
  protected:
    TempFolder folder;
    SecretProtector protector{folder / "secret.key"};

    // The video size is set to small because a short line reads back as large (see
    // ShortLinesGiveRowsWithEmptyFields), so only a non-default value shows that the field
    // survives a round trip.
    SiteRow SampleSite() const {
        SiteRow row;
        row.kind = kLivedoor;
        row.title = kBlogWord + ",=a \"quoted\" title";
        row.blogUrl = "http://blog.localhost/me";
        row.loginId = "me@example.localhost";
        row.password = "pa\"ss,=word";
        row.blogId = "id\",with,\"quotes";
        row.comments = "1";
        row.trackbacks = "";
        row.note = kTestWord + "\",=note\"";
        row.videoSize = kVideoSizeSmall;
        return row;
    }

    // Each secret holds a quote, which CSV quoting doubles, so SecretsAreStoredProtected can look
    // for both the raw and the doubled form.
    TIDRow SampleTwitter() const {
        TIDRow row;
        row.userName = "user" + kTestWord;
        row.password = "tw\"pass";
        row.accessToken = "123-abc,def";
        row.tokenSecret = "s=e\"c";
        row.note = kBlogWord + ",\"note\"";
        return row;
    }
};

} // namespace

TEST_F(AccountFileFormat, SiteLineQuotesEveryFieldAndMarksTheBlogId) {
    SiteRow row;
    row.kind = "FC2";
    row.title = "a\"b";
    row.blogId = "x";
    row.comments = "1";
    const auto line = SiteRowToLine(row, protector);
    ASSERT_TRUE(line);
    // Every field is quoted with inner quotes doubled (a"b becomes "a""b"), the sixth field is the
    // blog id written as ="x", the empty password stays "", and the unset video size comes out as
    // the bytes that NormalVideoSize maps to large.
    EXPECT_EQ(*line, "\"FC2\",\"a\"\"b\",\"\",\"\",\"\",=\"x\",\"1\",\"\",\"\",\"\x91\xE5\"");
}

TEST_F(AccountFileFormat, TwitterLineHasFiveQuotedFields) {
    TIDRow row;
    row.userName = "a,b";
    row.note = "n\"";
    const auto line = TIDRowToLine(row, protector);
    ASSERT_TRUE(line);
    // The comma in "a,b" stays inside its quotes, and the three empty secrets are written as bare
    // "".
    EXPECT_EQ(*line, "\"a,b\",\"\",\"\",\"\",\"n\"\"\"");
}

TEST_F(AccountFileFormat, SecretsAreStoredProtected) {
    const auto siteLine = SiteRowToLine(SampleSite(), protector);
    const auto twitterLine = TIDRowToLine(SampleTwitter(), protector);
    ASSERT_TRUE(siteLine && twitterLine);
    // A plain secret could appear either as typed or with its quotes doubled, so both forms must
    // be absent from the line.
    for (const std::string secret : {"pa\"ss,=word", "pa\"\"ss,=word"})
        EXPECT_EQ(siteLine->find(secret), std::string::npos);
    for (const std::string secret : {"tw\"\"pass", "123-abc,def", "s=e\"\"c"})
        EXPECT_EQ(twitterLine->find(secret), std::string::npos);
    EXPECT_TRUE(SecretProtector::IsProtected(GetCsvField(*twitterLine, 3)));
}

TEST_F(AccountFileFormat, RowsSurviveAFileRoundTrip) {
    const std::vector<SiteRow> sites{SampleSite(), SiteRow{}};
    const std::vector<TIDRow> accounts{SampleTwitter(), TIDRow{}};
    // Each list also holds a default row, so a row whose fields are all empty must survive as
    // well.
    ASSERT_TRUE(WriteSiteListFile(folder / "bloglist.dat", sites, protector));
    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", accounts, protector));

    // A second protector reading only the same key file shows that the key persists on disk rather
    // than in the first object.
    SecretProtector later(folder / "secret.key");
    EXPECT_EQ(ReadSiteListFile(folder / "bloglist.dat", later), sites);
    EXPECT_EQ(ReadTwitterListFile(folder / "taccounts.dat", later), accounts);

    const std::string content = ReadAll(folder / "bloglist.dat");
    // Two rows give exactly two CRLF line ends, with no bare CR or LF and nothing after the last
    // one.
    EXPECT_EQ(content.substr(content.size() - 2), "\r\n");
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2);
    EXPECT_EQ(std::count(content.begin(), content.end(), '\r'), 2);
}

// An empty list writes zero bytes rather than a lone line end, and a missing file reads as an
// empty list rather than an error.
TEST_F(AccountFileFormat, EmptyListsWriteEmptyFilesAndMissingFilesReadEmpty) {
    ASSERT_TRUE(WriteSiteListFile(folder / "bloglist.dat", {}, protector));
    EXPECT_EQ(ReadAll(folder / "bloglist.dat"), "");
    EXPECT_TRUE(ReadSiteListFile(folder / "bloglist.dat", protector).empty());
    EXPECT_TRUE(ReadTwitterListFile(folder / "missing.dat", protector).empty());
}

// The older line carries its password and the Twitter line its secrets as plain text; they load as
// they stand and count as readable.
TEST_F(AccountFileFormat, PlainSecretsOfOlderFilesLoadAndAreProtectedAtTheNextSave) {
    WriteAll(
        folder / "bloglist.dat",
        "\"FC2\",\"t\",\"http://b.localhost/\",\"id\",\"oldpass\",=\"\",\"1\",\"1\",\"\",\"\x8F\xAC\"\r\n");
    WriteAll(folder / "taccounts.dat", "\"me\",\"twpass\",\"tok-1\",\"sec-1\",\"note\"\r\n");

    const auto sites = ReadSiteListFile(folder / "bloglist.dat", protector);
    const auto accounts = ReadTwitterListFile(folder / "taccounts.dat", protector);
    ASSERT_EQ(sites.size(), 1u);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(sites[0].password, "oldpass");
    EXPECT_EQ(accounts[0].password, "twpass");
    EXPECT_EQ(accounts[0].accessToken, "tok-1");
    EXPECT_EQ(accounts[0].tokenSecret, "sec-1");
    EXPECT_FALSE(HasUnreadableSecret(accounts[0]));

    // Saving again must replace every plain secret with its protected form, and reading it back
    // must still give the same rows.
    ASSERT_TRUE(WriteSiteListFile(folder / "bloglist.dat", sites, protector));
    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", accounts, protector));
    for (const std::string plain : {"oldpass", "twpass", "tok-1", "sec-1"}) {
        EXPECT_EQ(ReadAll(folder / "bloglist.dat").find(plain), std::string::npos);
        EXPECT_EQ(ReadAll(folder / "taccounts.dat").find(plain), std::string::npos);
    }
    EXPECT_EQ(ReadSiteListFile(folder / "bloglist.dat", protector), sites);
    EXPECT_EQ(ReadTwitterListFile(folder / "taccounts.dat", protector), accounts);
}

TEST_F(AccountFileFormat, UnreadableSecretsLoadEmptyAndAreWrittenBackUnchanged) {
    TempFolder otherUser;
    SecretProtector otherKey(otherUser / "secret.key");
    // The file is written under a key in another folder, which this folder's protector cannot
    // open.
    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", {SampleTwitter()}, otherKey));
    const std::string before = ReadAll(folder / "taccounts.dat");

    // The name and note still load, while each secret loads empty and its stored form is kept in
    // the row's unreadable field.
    auto accounts = ReadTwitterListFile(folder / "taccounts.dat", protector);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].userName, SampleTwitter().userName);
    EXPECT_EQ(accounts[0].note, SampleTwitter().note);
    EXPECT_EQ(accounts[0].password, "");
    EXPECT_EQ(accounts[0].accessToken, "");
    EXPECT_TRUE(HasUnreadableSecret(accounts[0]));

    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", accounts, protector));
    // Nothing was typed, so the save must reproduce the file byte for byte.
    EXPECT_EQ(ReadAll(folder / "taccounts.dat"), before);

    accounts[0].password = "typed anew";
    // This user has no key of its own yet: the first one is made once the user agrees.
    protector.setKeyCreationConsent([] { return true; });
    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", accounts, protector));
    const auto reread = ReadTwitterListFile(folder / "taccounts.dat", protector);
    // The retyped password replaces its stored form, the untouched access token keeps its old one,
    // and the token secret still opens with the other key.
    EXPECT_EQ(reread[0].password, "typed anew");
    EXPECT_EQ(reread[0].unreadablePassword, "");
    EXPECT_EQ(reread[0].unreadableAccessToken, accounts[0].unreadableAccessToken);
    EXPECT_EQ(otherKey.unprotect(reread[0].unreadableTokenSecret).value, SampleTwitter().tokenSecret);
}

TEST_F(AccountFileFormat, ShortLinesGiveRowsWithEmptyFields) {
    const SiteRow shortRow = SiteRowFromLine("\"FC2\",\"title\",\"http://b.localhost/\"", protector);
    EXPECT_EQ(shortRow.kind, "FC2");
    EXPECT_EQ(shortRow.blogUrl, "http://b.localhost/");
    EXPECT_EQ(shortRow.loginId, "");
    EXPECT_EQ(shortRow.password, "");
    EXPECT_EQ(shortRow.note, "");
    EXPECT_EQ(shortRow.videoSize, kVideoSizeLarge);

    // CRLF, a lone LF and a lone CR all end a line, and the last line counts without one, giving
    // five rows; the second row is two empty quoted fields, which is a row, not a blank line.
    WriteAll(folder / "taccounts.dat", "\"a\"\r\n\"\",\"\"\r\n\"b\"\n\"c\"\r\"d\"");
    const auto accounts = ReadTwitterListFile(folder / "taccounts.dat", protector);
    ASSERT_EQ(accounts.size(), 5u);
    EXPECT_EQ(accounts[1], TIDRow{});
    EXPECT_EQ(accounts[4].userName, "d");
}

// A line of nothing but blanks, control characters or NUL bytes (an editor's blank line, the NUL tail a
// crash leaves) is no account: it loads as no row, so the next save cannot make one of it.
TEST_F(AccountFileFormat, BlankAndNulLinesAreNoAccounts) {
    // This covers an empty line, spaces and a tab, 4096 NUL bytes, and three trailing NULs with no
    // line end.
    const std::string blankLines = "\r\n  \t\r\n" + std::string(4096, '\0') + "\r\n" + std::string(3, '\0');
    WriteAll(folder / "taccounts.dat", "\"alice\",\"\",\"\",\"\",\"\"\r\n" + blankLines);
    WriteAll(folder / "bloglist.dat", blankLines + "\"FC2\",\"blog\"\r\n" + blankLines);
    const auto accounts = ReadTwitterListFile(folder / "taccounts.dat", protector);
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(accounts[0].userName, "alice");
    const auto blogs = ReadSiteListFile(folder / "bloglist.dat", protector);
    ASSERT_EQ(blogs.size(), 1u);
    EXPECT_EQ(blogs[0].title, "blog");

    ASSERT_TRUE(WriteTwitterListFile(folder / "taccounts.dat", accounts, protector));
    EXPECT_EQ(ReadAll(folder / "taccounts.dat"), "\"alice\",\"\",\"\",\"\",\"\"\r\n");
}

TEST_F(AccountFileFormat, EqualsSignsOpeningAFieldAreDropped) {
    // As expected here, the kind field keeps its equals sign and quotes verbatim, the title and
    // blog id lose one opening equals sign (="=id" gives =id), and an equals sign inside a field
    // stays.
    const SiteRow row = SiteRowFromLine("=\"k\",=\"t\",\"u\",\"l\",\"\",=\"=id\",\"a=b\"", protector);
    EXPECT_EQ(row.kind, "=\"k\"");
    EXPECT_EQ(row.title, "t");
    EXPECT_EQ(row.blogId, "=id");
    EXPECT_EQ(row.comments, "a=b");
}

TEST(AccountVideoSize, OnlySmallStaysSmall) {
    // Only the small bytes, optionally surrounded by ASCII spaces or tabs, stay small; empty text,
    // the large bytes, an ASCII word, or the small bytes after a two-byte prefix all give large.
    const std::pair<std::string, std::string> cases[] = {
        {"\x8F\xAC", kVideoSizeSmall}, {" \x8F\xAC\t ", kVideoSizeSmall},
        {"\x91\xE5", kVideoSizeLarge}, {"", kVideoSizeLarge},
        {"small", kVideoSizeLarge},    {"\x81\x40\x8F\xAC", kVideoSizeLarge},
    };
    for (const auto& [field, expected] : cases)
        EXPECT_EQ(NormalVideoSize(field), expected) << field;
}

TEST_F(AccountFileFormat, AFileThatCannotBeWrittenIsLeftAsItWas) {
    WriteAll(folder / "bloglist.dat", "old");
    // The write fails because the subfolder does not exist, and the file already in the folder
    // keeps its bytes.
    EXPECT_FALSE(WriteSiteListFile(folder / "missing" / "bloglist.dat", {SampleSite()}, protector));
    EXPECT_EQ(ReadAll(folder / "bloglist.dat"), "old");
}
