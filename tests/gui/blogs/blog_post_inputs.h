#pragma once

#include "accounts/account_rows.h"
#include "tests/fakes/blog_fake.h"

#include <string>

// What the blog engine tests and the run tests hand to the blog fakes, and how the services receive it.

// A blog address where nothing answers.
inline constexpr char kDeadBlogAddress[] = "http://dead.localhost:9/";

// A Japanese title with the characters that need encoding, and a body of HTML with them:
// "動画 & テスト+1=100% ~ まとめ" / "<p>本文 & a+b=c 50% ~ 終わり</p>".
inline const std::string kUtf8Title = "動画 & テスト+1=100% ~ まとめ";
inline const std::string kUtf8Body = "<p>本文 & a+b=c 50% ~ 終わり</p>";
// The same in Shift-JIS, as the program holds them.
inline const std::string kSjisTitle =
    "\x93\xae\x89\xe6 & \x83\x65\x83\x58\x83\x67+1=100% ~ \x82\xdc\x82\xc6\x82\xdf";
inline const std::string kSjisBody = "<p>\x96\x7b\x95\xb6 & a+b=c 50% ~ \x8f\x49\x82\xed\x82\xe8</p>";
// The same in EUC-JP, as the services that take it decode them.
inline const std::string kEucTitle =
    "\xc6\xb0\xb2\xe8 & \xa5\xc6\xa5\xb9\xa5\xc8+1=100% ~ \xa4\xde\xa4\xc8\xa4\xe1";
inline const std::string kEucBody = "<p>\xcb\xdc\xca\xb8 & a+b=c 50% ~ \xbd\xaa\xa4\xef\xa4\xea</p>";
// The UTF-8 texts percent-encoded for a form body.
inline constexpr char kUtf8TitleEncoded[] =
    "%E5%8B%95%E7%94%BB+%26+%E3%83%86%E3%82%B9%E3%83%88%2B1%3D100%25+%7E+%E3%81%BE%E3%81%A8%E3%82%81";
inline constexpr char kUtf8BodyEncoded[] =
    "%3Cp%3E%E6%9C%AC%E6%96%87+%26+a%2Bb%3Dc+50%25+%7E+%E7%B5%82%E3%82%8F%E3%82%8A%3C%2Fp%3E";

// A blog row of the given kind that signs in with the fake's account; the blog id is left to the test.
inline SiteRow AccountRow(const fakes::BlogFake& fake, const std::string& kind, const std::string& blogUrl) {
    SiteRow row;
    row.kind = kind;
    row.blogUrl = blogUrl;
    row.loginId = fake.account().loginId;
    row.password = fake.account().password;
    return row;
}
