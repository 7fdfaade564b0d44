/*
 * Tests the checks on a Twitter account row. CheckTwitterEntries refuses at the first blank or
 * unusable field and gives that field's own message. CheckTokenEntries looks only at the name and
 * password. TrimmedTIDRow trims the text fields of an edited row. Cases start from Complete(), a
 * row that passes every check.
 */
#include "accounts/twitter_account_rules.h"
#include "tests/support/twitter_account_row.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

TIDRow Complete() {
    TIDRow row;
    row.userName = "alice";
    row.password = "pw";
    row.accessToken = "at";
    row.tokenSecret = "ats";
    return row;
}

// message is compared only when refusedAt is set, so accepted cases leave it empty.
struct CheckCase {
    const char* name;
    std::function<void(TIDRow&)> change;
    std::optional<TwitterEntryField> refusedAt;
    const char* message;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class TwitterEntryChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(TwitterEntryChecks, RefusesAtTheFirstFailingEntry) {
    TIDRow row = Complete();
    GetParam().change(row);
    const std::optional<TwitterEntryProblem> problem = CheckTwitterEntries(row);
    ASSERT_EQ(problem.has_value(), GetParam().refusedAt.has_value());
    if (problem) {
        EXPECT_EQ(problem->field, *GetParam().refusedAt);
        EXPECT_EQ(problem->message, QString::fromUtf8(GetParam().message));
    }
}

// Blank means whitespace only, CR and LF included. The order is user name, password, access token,
// then secret. A user name holding a path separator or made of ".." is refused with a different
// message. Blanks around the name are accepted, so the check works on the trimmed name.
INSTANTIATE_TEST_SUITE_P(
    Cases, TwitterEntryChecks,
    testing::Values(CheckCase{"complete", [](TIDRow&) {}, std::nullopt, ""},
                    CheckCase{"blank_user", [](TIDRow& r) { r.userName = " \t"; },
                              TwitterEntryField::UserName, "ユーザー名未入力"},
                    CheckCase{"blank_password", [](TIDRow& r) { r.password = "\r\n"; },
                              TwitterEntryField::Password, "パスワード未入力"},
                    CheckCase{"no_token", [](TIDRow& r) { r.accessToken.clear(); },
                              TwitterEntryField::AccessToken, "アクセストークン未入力"},
                    CheckCase{"no_secret", [](TIDRow& r) { r.tokenSecret = " "; },
                              TwitterEntryField::TokenSecret, "アクセストークンシークレット未入力"},
                    CheckCase{"password_before_token",
                              [](TIDRow& r) {
                                  r.password.clear();
                                  r.accessToken.clear();
                              },
                              TwitterEntryField::Password, "パスワード未入力"},
                    CheckCase{"name_with_separator", [](TIDRow& r) { r.userName = "../x"; },
                              TwitterEntryField::UserName, "ユーザー名に使えない文字が含まれています"},
                    CheckCase{"name_of_dots", [](TIDRow& r) { r.userName = ".."; },
                              TwitterEntryField::UserName, "ユーザー名に使えない文字が含まれています"},
                    CheckCase{"name_with_blanks_around", [](TIDRow& r) { r.userName = " alice "; },
                              std::nullopt, ""}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Both token fields can be empty here, but a blank user name is still refused.
TEST(TwitterTokenChecks, NeedOnlyNameAndPassword) {
    TIDRow row = Complete();
    row.accessToken.clear();
    row.tokenSecret.clear();
    EXPECT_FALSE(CheckTokenEntries(row).has_value());
    row.userName.clear();
    EXPECT_EQ(CheckTokenEntries(row)->field, TwitterEntryField::UserName);
}

// Each of the five fields is trimmed, the last one included.
TEST(TwitterRows, EditedRowIsTrimmed) {
    TIDRow row = TwitterAccountRow(" a ", "\tpw ", " t", "s ", " note ");
    EXPECT_EQ(TrimmedTIDRow(row), (TwitterAccountRow("a", "pw", "t", "s", "note")));
}

} // namespace
