#include "platform/browser/cross_site_cookies.h"

#include <gtest/gtest.h>

// A load of another site starts from another scheme or another registrable domain, its host in any
// case.
TEST(CrossSiteCookies, CrossSiteIsAnotherSchemeOrRegistrableDomain) {
    const QUrl page(QStringLiteral("https://admin.blog.fc2.localhost/edit"));
    EXPECT_FALSE(platform::browser::IsCrossSite(page, QUrl(QStringLiteral("https://BLOG.FC2.localhost/"))));
    EXPECT_TRUE(platform::browser::IsCrossSite(page, QUrl(QStringLiteral("http://blog.fc2.localhost/"))));
    EXPECT_TRUE(platform::browser::IsCrossSite(page, QUrl(QStringLiteral("https://evil.localhost/"))));
}
