/*
 * Tests reading service addresses and OAuth keys from config.ini into ServiceSettings. Defaults
 * apply when the file or a key is missing, and section and key names match whatever their letter
 * case. The consumer secret can be rewritten in protected form with a SecretProtector.
 * ServiceKeys() ties each key name to a member pointer, and one test checks that this table covers
 * every member once.
 */
#include "appdata/service_settings.h"

#include "platform/ini_file.h"
#include "platform/secret_protector.h"
#include "tests/unit/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <set>

using namespace appdata;

namespace {

// With no file, fc2VideoSalt still holds 16 bytes, so the defaults are not only addresses.
TEST(ServiceSettings, MissingFileGivesTheBuiltInDefaults) {
    TempFolder folder;
    platform::SecretProtector protector(folder / "secret.key");
    const ServiceSettings s = ReadServiceSettings(folder / "config.ini", protector);
    const ServiceSettings defaults;
    EXPECT_EQ(s.twitterApi, defaults.twitterApi);
    EXPECT_EQ(s.youtubeFeed, defaults.youtubeFeed);
    EXPECT_EQ(s.fc2VideoSalt.size(), 16u);
}

// A key present with an empty value replaces its default with an empty string, while an absent key
// such as DAILYMOTION keeps the default. Keys in other sections do not disturb the read.
TEST(ServiceSettings, ConfiguredKeysReplaceDefaultsAndEmptyValuesCount) {
    TempFolder folder;
    platform::SecretProtector protector(folder / "secret.key");
    WriteAll(folder / "config.ini",
             "[CONFIG]\r\nAUTO=1\r\n[services]\r\ntwitter_api=http://api.twitter.localhost:8080\r\n"
             "YOUTUBE_FEED=\r\nMAKER_SERVER=http://maker.localhost:8080\r\n");
    const ServiceSettings s = ReadServiceSettings(folder / "config.ini", protector);
    EXPECT_EQ(s.twitterApi, "http://api.twitter.localhost:8080");
    EXPECT_EQ(s.youtubeFeed, "");
    EXPECT_EQ(s.makerServer, "http://maker.localhost:8080");
    EXPECT_EQ(s.dailymotion, ServiceSettings().dailymotion);
}

// The consumer secret signs every tweet: once read, it is kept protected at rest as the passwords are,
// and an older file that holds it in clear is read as before.
TEST(ServiceSettings, TheConsumerSecretIsProtectedAtRestOnceRead) {
    TempFolder folder;
    platform::SecretProtector protector(folder / "secret.key");
    WriteAll(folder / "config.ini", "[SERVICES]\r\nOAUTH_CONSUMER_KEY=key\r\nOAUTH_CONSUMER_SECRET=s3cret\r\n");
    EXPECT_EQ(ReadServiceSettings(folder / "config.ini", protector).oauthConsumerSecret, "s3cret");

    platform::IniFile ini(folder / "config.ini");
    // Rewrites the clear value in place and leaves the other keys as they were.
    ASSERT_TRUE(ProtectConsumerSecret(ini, protector));

    const std::string stored = ReadAll(folder / "config.ini");
    EXPECT_EQ(stored.find("s3cret"), std::string::npos) << stored;
    EXPECT_NE(stored.find("OAUTH_CONSUMER_KEY=key"), std::string::npos) << stored;
    EXPECT_EQ(ReadServiceSettings(folder / "config.ini", protector).oauthConsumerSecret, "s3cret");
    // A second call on an already protected file succeeds and writes identical bytes.
    EXPECT_TRUE(ProtectConsumerSecret(ini, protector));
    EXPECT_EQ(ReadAll(folder / "config.ini"), stored);
    // A protector with a different key file cannot read the value back, and the read yields an
    // empty secret instead of failing.
    platform::SecretProtector otherKey(folder / "other.key");
    EXPECT_EQ(ReadServiceSettings(folder / "config.ini", otherKey).oauthConsumerSecret, "");
}

// Several checks together prove that the table names every member exactly once. The names are
// distinct, and each member pointer reaches a separate member. The struct's size equals the count
// times sizeof(std::string), so ServiceSettings can hold nothing but these strings.
TEST(ServiceSettings, EveryMemberHasOneDistinctKey) {
    std::set<std::string_view> names;
    for (const ServiceKey& key : ServiceKeys())
        names.insert(key.name);
    EXPECT_EQ(names.size(), ServiceKeys().size());
    ServiceSettings marked;
    for (std::size_t i = 0; i < ServiceKeys().size(); ++i)
        marked.*ServiceKeys()[i].member = std::to_string(i);
    for (std::size_t i = 0; i < ServiceKeys().size(); ++i)
        EXPECT_EQ(marked.*ServiceKeys()[i].member, std::to_string(i));
    EXPECT_EQ(sizeof(ServiceSettings), ServiceKeys().size() * sizeof(std::string));
}

TEST(ServiceSettings, SignInPagesAndTwitterDefaultToHttps) {
    const ServiceSettings s;
    for (const std::string* address :
         {&s.twitterApi, &s.twitterWeb, &s.fc2SignIn, &s.seesaaBlog, &s.livedoorMember, &s.cocologPortal,
          &s.cocologSignIn, &s.yaplogSignIn, &s.jugemPortal, &s.ninjaPortal, &s.amebaPortal, &s.g269Member})
        EXPECT_EQ(address->rfind("https://", 0), 0u) << *address;
}

// ServiceSettingsFrom asks the lookup for every key by its upper-case name and stores what it
// returns, so the answer for NICOVIDEO_PLAYER fills nicovideoPlayer.
TEST(ServiceSettings, LookupSeesEveryKeyByName) {
    std::set<std::string> asked;
    const ServiceSettings s = ServiceSettingsFrom([&](std::string_view key) -> std::optional<std::string> {
        asked.insert(std::string(key));
        return "http://" + std::string(key) + ".localhost";
    });
    EXPECT_EQ(asked.size(), ServiceKeys().size());
    EXPECT_EQ(s.nicovideoPlayer, "http://NICOVIDEO_PLAYER.localhost");
}

} // namespace
