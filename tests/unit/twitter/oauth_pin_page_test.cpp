/*
 * Checks PinOfPage, which returns the text of the code element after the first quoted "code-desc"
 * marker, tag case ignored, and TokenReplyValue, which reads one key's value from an &-joined
 * token reply.
 */
#include "twitter/oauth_pin_page.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PinCase {
    const char* name;
    const char* page;
    const char* pin;
};

// gtest finds this overload and prints a failing case by its name.
void PrintTo(const PinCase& c, std::ostream* out) {
    *out << c.name;
}

class PinPage : public testing::TestWithParam<PinCase> {};

TEST_P(PinPage, FindsThePin) {
    EXPECT_EQ(PinOfPage(GetParam().page), GetParam().pin);
}

// An unquoted marker finds nothing, and a code element left open runs to the end of the page.
INSTANTIATE_TEST_SUITE_P(
    Cases, PinPage,
    testing::Values(PinCase{"lower_case", "<p><span id=\"code-desc\"><code>1234567</code></span>", "1234567"},
                    PinCase{"upper_case", "<span id=\"code-desc\"><CODE>7654321</CODE>", "7654321"},
                    PinCase{"first_of_two", "\"code-desc\"><code>11</code> \"code-desc\"><code>22</code>",
                            "11"},
                    PinCase{"empty_code", "\"code-desc\"><code></code>", ""},
                    PinCase{"no_marker", "<code>1234</code>", ""},
                    PinCase{"marker_without_quotes", "code-desc><code>1234</code>", ""},
                    PinCase{"unterminated", "\"code-desc\"><code>99", "99"}),
    [](const testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

// Keys match whole, so oauth_token is not taken from the oauth_token_secret pair before it, and a
// missing key gives an empty string.
TEST(TokenReply, ReadsEachKeyWhole) {
    const char* reply = "oauth_token_secret=sec&oauth_token=tok&user_id=1";
    EXPECT_EQ(TokenReplyValue(reply, "oauth_token"), "tok");
    EXPECT_EQ(TokenReplyValue(reply, "oauth_token_secret"), "sec");
    EXPECT_EQ(TokenReplyValue("oauth_token=t", "oauth_token"), "t");
    EXPECT_EQ(TokenReplyValue("oauth_token=t", "oauth_token_secret"), "");
    EXPECT_EQ(TokenReplyValue("", "oauth_token"), "");
}

} // namespace
