/*
 * Tests CheckBlogEntries, which checks a blog account row field by field and reports the first
 * field that is blank. It also tests the list of blog kind captions and which kinds show a blog id
 * entry. Each parameterised case starts from Complete(), a row that passes, applies one change,
 * and names the field expected to be refused, or none. Row fields hold code page bytes, so
 * Japanese kind captions are converted with platform::QStringToSjis before being stored.
 */
#include "accounts/blog_account_rules.h"

#include "platform/codepage932.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Fills every field that an FC2 row needs, so any refusal in a case comes from that case's change
// alone.
SiteRow Complete() {
    SiteRow row;
    row.kind = "FC2";
    row.title = "My blog";
    row.blogUrl = "http://a";
    row.loginId = "me";
    row.password = "pw";
    return row;
}

std::string Sjis(const QString& text) {
    return platform::QStringToSjis(text);
}

// change edits the complete row. refusedAt is the field expected in the returned problem, and
// nullopt means the row must be accepted.
struct CheckCase {
    const char* name;
    std::function<void(SiteRow&)> change;
    std::optional<BlogEntryField> refusedAt; // nothing when accepted
};

// Lets gtest print a case by its name instead of dumping the std::function and optional members.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class BlogEntryChecks : public testing::TestWithParam<CheckCase> {};

// Presence is asserted first, so the refused field is only compared when both sides agree there is
// a problem.
TEST_P(BlogEntryChecks, RefusesAtTheFirstFailingEntry) {
    SiteRow row = Complete();
    GetParam().change(row);
    const std::optional<BlogEntryProblem> problem = CheckBlogEntries(row);
    ASSERT_EQ(problem.has_value(), GetParam().refusedAt.has_value());
    if (problem) {
        EXPECT_EQ(problem->field, *GetParam().refusedAt);
    }
}

// Kept as raw bytes so the title case can show that full-width blanks count as blank, while a lone
// tab counts as text.
const std::string kFullWidthBlank = "\x81\x40";

INSTANTIATE_TEST_SUITE_P(
    Cases, BlogEntryChecks,
    testing::Values(
        CheckCase{"complete", [](SiteRow&) {}, std::nullopt},
        CheckCase{"empty_title", [](SiteRow& r) { r.title.clear(); }, BlogEntryField::Title},
        CheckCase{"full_width_blank_title",
                  [](SiteRow& r) { r.title = kFullWidthBlank + " " + kFullWidthBlank; },
                  BlogEntryField::Title},
        CheckCase{"tab_title_is_text", [](SiteRow& r) { r.title = "\t"; }, std::nullopt},
        CheckCase{"reset_address", [](SiteRow& r) { r.blogUrl = "http://"; }, BlogEntryField::BlogUrl},
        CheckCase{"address_of_eight_bytes", [](SiteRow& r) { r.blogUrl = "http://x"; }, std::nullopt},
        CheckCase{"address_without_scheme", [](SiteRow& r) { r.blogUrl = "example.jp"; }, std::nullopt},
        CheckCase{"title_checked_before_address",
                  [](SiteRow& r) {
                      // With both title and address empty, the title is refused first.
                      r.title.clear();
                      r.blogUrl.clear();
                  },
                  BlogEntryField::Title},
        CheckCase{"blank_login", [](SiteRow& r) { r.loginId = "  "; }, BlogEntryField::LoginId},
        CheckCase{"blank_password", [](SiteRow& r) { r.password = kFullWidthBlank; },
                  BlogEntryField::Password},
        CheckCase{"login_checked_before_password",
                  [](SiteRow& r) {
                      r.loginId.clear();
                      r.password.clear();
                  },
                  BlogEntryField::LoginId},
        CheckCase{"seesaa_without_blog_id", [](SiteRow& r) { r.kind = "Seesaa"; }, BlogEntryField::BlogId},
        CheckCase{"seesaa_with_blank_blog_id",
                  [](SiteRow& r) {
                      // The kind is trimmed before it is matched, and a blog id made only of
                      // blanks counts as missing.
                      r.kind = " Seesaa\t";
                      r.blogId = " \t";
                  },
                  BlogEntryField::BlogId},
        CheckCase{"seesaa_with_blog_id",
                  [](SiteRow& r) {
                      r.kind = "Seesaa";
                      r.blogId = "b1";
                  },
                  std::nullopt},
        CheckCase{"269g_without_blog_id", [](SiteRow& r) { r.kind = "269g"; }, BlogEntryField::BlogId},
        CheckCase{"ninja_without_blog_id", [](SiteRow& r) { r.kind = Sjis(QStringLiteral("忍者")); },
                  BlogEntryField::BlogId},
        CheckCase{"cocolog_without_blog_id", [](SiteRow& r) { r.kind = Sjis(QStringLiteral("ココログ")); },
                  BlogEntryField::BlogId},
        CheckCase{"livedoor_without_blog_id", [](SiteRow& r) { r.kind = Sjis(QStringLiteral("ライブドア")); },
                  std::nullopt},
        CheckCase{"password_checked_before_blog_id",
                  [](SiteRow& r) {
                      // The blog id is also missing here, yet the password refusal comes first.
                      r.kind = "Seesaa";
                      r.password.clear();
                  },
                  BlogEntryField::Password}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Each blank-field problem carries its own "未入力" message and true as the third member. The missing
// blog id instead asks for input and carries false.
TEST(BlogEntryChecks, MessagesAndBoxKinds) {
    SiteRow row = Complete();
    row.title.clear();
    EXPECT_EQ(CheckBlogEntries(row),
              (BlogEntryProblem{BlogEntryField::Title, QStringLiteral("ブログタイトルが未入力です"), true}));
    row = Complete();
    row.blogUrl = "http://";
    EXPECT_EQ(CheckBlogEntries(row)->message, QStringLiteral("ブログURLが未入力です"));
    row = Complete();
    row.loginId.clear();
    EXPECT_EQ(CheckBlogEntries(row)->message, QStringLiteral("ログインIDが未入力です"));
    row = Complete();
    row.password.clear();
    EXPECT_EQ(CheckBlogEntries(row)->message, QStringLiteral("パスワードが未入力です"));
    row = Complete();
    row.kind = "Seesaa";
    EXPECT_EQ(
        CheckBlogEntries(row),
        (BlogEntryProblem{BlogEntryField::BlogId, QStringLiteral("ブログIDを入力してください."), false}));
}

// There are nine captions with FC2 first, and five of them show a blog id entry, in list order.
// BlogIdShown matches exactly, unlike the entry check, so a leading blank hides the entry.
TEST(BlogKinds, ListOrderAndBlogIdVisibility) {
    const QStringList kinds = BlogKindCaptions();
    ASSERT_EQ(kinds.size(), 9);
    EXPECT_EQ(kinds.first(), QStringLiteral("FC2"));
    QStringList shown;
    for (const QString& kind : kinds)
        if (BlogIdShown(kind))
            shown << kind;
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Seesaa"), QStringLiteral("ライブドア"), QStringLiteral("忍者"),
                           QStringLiteral("269g"), QStringLiteral("ココログ")}));
    EXPECT_FALSE(BlogIdShown(QStringLiteral(" Seesaa")));
}

} // namespace
