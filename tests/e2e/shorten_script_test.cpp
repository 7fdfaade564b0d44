/*
 * Exercises the URL-shortening client against a fake shortening script over real HTTP. The fixture
 * holds the fake server, a fake script that guards its folder with a password, and one main-window
 * HttpClient that every call in a test shares, so tests can see how a failure rewrites that
 * client's settings. A shortening runs the check, login page, login form, shorten page and shorten
 * form in that order. Targets() turns the server's recorded requests into "METHOD target" strings
 * so that sequence can be compared.
 */
#include "platform/net/http_client.h"
#include "sources/shorten_script.h"
#include "tests/fakes/shorten_script_fake.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fakes::ShortenScriptFake;

// Holds an ampersand, a space and an equals sign, so the login form must encode them.
const std::string kPassword = "p&ss w=1";
// "あ" in Shift-JIS and in UTF-8.
const std::string kASjis = "\x82\xA0";
const std::string kAUtf8 = "\xE3\x81\x82";

// Concatenates text the given number of times; a count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// The shortening client against the fake script over real HTTP, starting from a main-window client.
class ShortenScriptTest : public ::testing::Test {
  protected:
    shorten::Result Shorten(const std::string& longUrl, const std::string& category = "",
                            const std::string& memo = "") {
        // The password is padded with a space and CR LF; the fake's recorded login equals
        // kPassword, which shows that the client trims it.
        return shorten::Shorten(client,
                                {fake.folderAddress(), " " + kPassword + "\r\n", longUrl, category, memo});
    }

    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : server.requests())
            targets.push_back(request.method + " " + request.target);
        return targets;
    }

    fakes::FakeServer server;
    ShortenScriptFake fake{server, kPassword};
    platform::HttpClient client{platform::HttpSettings::MainWindow()};
};

TEST_F(ShortenScriptTest, CheckAnswersTrueWhenTheScriptRuns) {
    EXPECT_TRUE(shorten::CheckScript(client, fake.folderAddress()));
    EXPECT_EQ(Targets(), std::vector<std::string>{"GET /tiny/?mode=check"});
}

TEST_F(ShortenScriptTest, CheckAnswersFalseForAPageWithoutTheMark) {
    fake.setCheck(ShortenScriptFake::Check::NotRunning);
    EXPECT_FALSE(shorten::CheckScript(client, fake.folderAddress()));
}

TEST_F(ShortenScriptTest, ErrorStatusFailsTheCheckDespiteTheMarkAndRenewsTheClient) {
    fake.setCheck(ShortenScriptFake::Check::ErrorWithRunningText);
    EXPECT_FALSE(shorten::CheckScript(client, fake.folderAddress()));
    // The error status fails the check, and the shared client is renewed with runtime settings, as
    // its user agent shows.
    EXPECT_EQ(client.settings().userAgent, platform::kUserAgentRuntime);
}

TEST_F(ShortenScriptTest, TimedOutCheckFailsAndRenewsTheClient) {
    fake.setCheck(ShortenScriptFake::Check::Held);
    // A 200 ms read timeout lets the held check time out quickly; the renewed client comes back
    // with 30000 ms.
    client.settings().readTimeout = std::chrono::milliseconds(200);
    EXPECT_FALSE(shorten::CheckScript(client, fake.folderAddress()));
    EXPECT_EQ(client.settings().readTimeout, std::chrono::milliseconds(30000));
    // Frees the held reply so the fake server can shut down.
    server.release();
}

TEST_F(ShortenScriptTest, NoSlashIsAddedToTheFolderAddress) {
    const std::string folder = server.url(ShortenScriptFake::kHost, "/tiny");
    EXPECT_FALSE(shorten::CheckScript(client, folder));
    // Shorten runs its own check first, which fails the same way, so it reports ScriptDown after
    // the second check and sends nothing else.
    EXPECT_EQ(shorten::Shorten(client, {folder, kPassword, "http://a.localhost/", "", ""}).failure,
              shorten::Failure::ScriptDown);
    EXPECT_EQ(Targets(), (std::vector<std::string>{"GET /tiny?mode=check", "GET /tiny?mode=check"}));
}

TEST_F(ShortenScriptTest, ShortensThroughLoginAndFormsInOrder) {
    fake.setNextCode("q1");
    // The category is 25 two-byte Shift-JIS sequences; it arrives as 20 in UTF-8, so it is both
    // cut and converted.
    const auto result = Shorten("http://report.localhost/r?id=1&x=2", Repeat(kASjis, 25), "memo");
    EXPECT_EQ(result.failure, shorten::Failure::None);
    EXPECT_EQ(result.shortUrl, fake.folderAddress() + "q1");
    EXPECT_EQ(Targets(), (std::vector<std::string>{"GET /tiny/?mode=check", "GET /tiny/login.php",
                                                   "POST /tiny/login.php", "GET /tiny/shorten.php",
                                                   "POST /tiny/shorten.php"}));
    EXPECT_EQ(fake.logins(), std::vector<std::string>{kPassword});
    const auto shortened = fake.shortened();
    ASSERT_EQ(shortened.size(), 1u);
    EXPECT_EQ(shortened[0].fields.at("orgurl"), "http://report.localhost/r?id=1&x=2");
    EXPECT_EQ(shortened[0].fields.at("cate"), Repeat(kAUtf8, 20));
    EXPECT_EQ(shortened[0].fields.at("memo"), "memo");

    // Requests 2, 3 and 4 are the login POST, the shorten page GET and the shorten POST. Only the
    // two POSTs carry a Referer, and each names its own page.
    const auto login = server.requests()[2];
    EXPECT_EQ(login.header("Referer"), fake.folderAddress() + "login.php");
    EXPECT_EQ(login.header("Content-Type"), "application/x-www-form-urlencoded");
    const auto shorten = server.requests()[4];
    EXPECT_EQ(shorten.header("Referer"), fake.folderAddress() + "shorten.php");
    EXPECT_EQ(shorten.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    // The session cookie from the login must reach the shorten form.
    EXPECT_TRUE(shorten.hasCookie("tinysid"));
    EXPECT_EQ(server.requests()[3].header("Referer"), "");
    EXPECT_TRUE(client.settings().followRedirects);
}

TEST_F(ShortenScriptTest, EmptyLabelsAreSentEmpty) {
    ASSERT_EQ(Shorten("http://report.localhost/").failure, shorten::Failure::None);
    // An empty category and an empty memo are still sent as fields with empty values.
    EXPECT_NE(server.requests().back().body.find("&cate=&memo="), std::string::npos);
}

TEST_F(ShortenScriptTest, FailuresEndTheOperationWithoutAnAddress) {
    struct Case {
        ShortenScriptFake::Check check;
        ShortenScriptFake::Shortening shortening;
        shorten::Failure expected;
    };
    const Case cases[] = {
        {ShortenScriptFake::Check::NotRunning, ShortenScriptFake::Shortening::Short,
         shorten::Failure::ScriptDown},
        {ShortenScriptFake::Check::Running, ShortenScriptFake::Shortening::UsedString,
         shorten::Failure::UsedString},
        {ShortenScriptFake::Check::Running, ShortenScriptFake::Shortening::Garbage,
         shorten::Failure::ShortenError},
        {ShortenScriptFake::Check::Running, ShortenScriptFake::Shortening::ServerError,
         shorten::Failure::ShortenError},
    };
    // The cases run in turn on the same fixture and client, and each sets both fake behaviours;
    // the shortening value is printed to tell a failing case apart.
    for (const Case& c : cases) {
        fake.setCheck(c.check);
        fake.setShortening(c.shortening);
        const auto result = Shorten("http://report.localhost/");
        EXPECT_EQ(result.failure, c.expected) << static_cast<int>(c.shortening);
        EXPECT_EQ(result.shortUrl, "");
    }
}

TEST_F(ShortenScriptTest, AddressWithoutHttpMakesNoRequest) {
    // The address is refused before even the check request is sent.
    EXPECT_EQ(Shorten("ftp://report.localhost/").failure, shorten::Failure::NotAnAddress);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ShortenScriptTest, WrongPasswordIsALoginErrorAndNoLoginOutlivesACall) {
    ASSERT_EQ(Shorten("http://report.localhost/").failure, shorten::Failure::None);
    // With a wrong password the call must log in afresh and fail; the first call's login is not
    // reused, so the fake still records one shortening.
    const auto result =
        shorten::Shorten(client, {fake.folderAddress(), "wrong", "http://report.localhost/", "", ""});
    EXPECT_EQ(result.failure, shorten::Failure::LoginError);
    EXPECT_EQ(fake.shortened().size(), 1u);
}

TEST_F(ShortenScriptTest, MessagesOfTheFailures) {
    EXPECT_EQ(shorten::FailureMessage(shorten::Failure::ScriptDown),
              QStringLiteral("選択されたサーバー上の短縮スクリプトは動作していません..."));
    EXPECT_EQ(shorten::FailureMessage(shorten::Failure::LoginError),
              QStringLiteral("タイニーミルフォンサーバー ログインエラー"));
    EXPECT_EQ(shorten::FailureMessage(shorten::Failure::UsedString),
              QStringLiteral("使用済の短縮文字列です."));
    EXPECT_EQ(shorten::FailureMessage(shorten::Failure::ShortenError), QStringLiteral("短縮エラー"));
    // NotAnAddress has no message.
    EXPECT_TRUE(shorten::FailureMessage(shorten::Failure::NotAnAddress).isEmpty());
}

} // namespace
