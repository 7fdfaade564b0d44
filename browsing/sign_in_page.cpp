#include "browsing/sign_in_page.h"

#include "platform/registrable_domain.h"

#include <QString>
#include <QUrl>

namespace {

QUrl UrlOf(std::string_view address) {
    return QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
}

} // namespace

bool IsSignInPage(std::string_view signInAddress, std::string_view pageAddress) {
    const QUrl signIn = UrlOf(signInAddress);
    const QUrl page = UrlOf(pageAddress);
    if (!signIn.isValid() || !page.isValid() || signIn.host().isEmpty() || page.host().isEmpty())
        return false;
    const bool secureEnough = page.scheme() == u"https" || page.scheme() == signIn.scheme();
    return secureEnough && platform::SameRegistrableDomain(page.host().toStdString(), signIn.host().toStdString());
}
