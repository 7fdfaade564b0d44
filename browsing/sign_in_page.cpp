#include "browsing/sign_in_page.h"

#include "platform/codepage932.h"
#include "platform/net/registrable_domain.h"

#include <QString>
#include <QUrl>

#include <algorithm>

namespace {

// As the browser routines hand an address to the browser.
QUrl UrlOf(std::string_view address) {
    return QUrl(platform::SjisToQString(address).trimmed());
}

bool IsSecure(const QUrl& url) {
    return url.scheme() == u"https";
}

// The host in its ASCII form: the settings may name a Japanese host that the browser reports in punycode.
std::string AsciiHost(const QUrl& url) {
    return url.host(QUrl::EncodeUnicode).toStdString();
}

} // namespace

bool IsSignInPage(std::string_view signInAddress, std::string_view pageAddress) {
    const QUrl signIn = UrlOf(signInAddress);
    const QUrl page = UrlOf(pageAddress);
    if (!signIn.isValid() || !page.isValid() || signIn.host().isEmpty() || page.host().isEmpty())
        return false;
    const bool secureEnough = IsSecure(page) || page.scheme() == signIn.scheme();
    return secureEnough && platform::SameRegistrableDomain(AsciiHost(page), AsciiHost(signIn));
}

bool SendsPasswordSecurely(std::string_view signInAddress, std::string_view pageAddress,
                           const std::vector<std::string>& targets) {
    const QUrl signIn = UrlOf(signInAddress);
    const QUrl page = UrlOf(pageAddress);
    if (IsSecure(signIn) && !IsSecure(page))
        return false;
    if (!IsSecure(signIn) && !IsSecure(page))
        return true;
    return std::none_of(targets.begin(), targets.end(),
                        [](const std::string& target) { return UrlOf(target).scheme() == u"http"; });
}
