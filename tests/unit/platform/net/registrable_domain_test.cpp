#include "platform/net/registrable_domain.h"

#include <gtest/gtest.h>

// The public suffix list decides where a site begins, so two labels are not always enough.
TEST(RegistrableDomain, FollowsThePublicSuffixList) {
    const struct Case {
        const char* host;
        const char* domain;
    } cases[] = {
        {"admin.blog.fc2.com", "fc2.com"},
        {"www.ninja.co.jp", "ninja.co.jp"},
        {"Blog.Seesaa.JP", "seesaa.jp"},
        {"admin.blog.fc2.localhost", "fc2.localhost"},
        {"localhost", "localhost"},
        {"127.0.0.1", "127.0.0.1"},
        {"::1", "::1"},
        {"co.jp", "co.jp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::RegistrableDomain(c.host), c.domain) << c.host;
    EXPECT_TRUE(platform::SameRegistrableDomain("ssl.seesaa.jp", "blog.seesaa.jp"));
    EXPECT_FALSE(platform::SameRegistrableDomain("www.ninja.co.jp", "evil.co.jp"));
}
