/*
 * Holds steps the engines share: checking that a blog's address answers, posting inside the
 * browser and telling how that post ended, checking that a sign-in page sends the password
 * securely, and reading page source as Shift-JIS. Each browser call that may throw BrowserError is
 * caught here and turned into a result value.
 */
#include "blogs/blog_engine_steps.h"

#include "browsing/browser_routines.h"
#include "browsing/sign_in_page.h"
#include "platform/browser/browser_error.h"
#include "platform/net/http_client.h"

bool BlogAddressAnswers(platform::HttpClient& http, const std::string& blogUrl) {
    // The check passes on any answer the client counts as ok; the page content is not looked at.
    return http.get(blogUrl).ok();
}

namespace {

InlinePostEnd InlinePost(TBrowserRoutines& browser, const std::string& url, const std::string& body,
                         const std::string& headerLine) {
    try {
        browser.InlinePost(url, body, headerLine);
    } catch (const platform::browser::BrowserError&) {
        return InlinePostEnd::NotStarted;
    }
    // A timeout is reported first. A post that neither timed out nor completed its navigation
    // counts as stopped.
    if (browser.flgTimeOut)
        return InlinePostEnd::TimedOut;
    if (!browser.flgNavComp)
        return InlinePostEnd::Stopped;
    return InlinePostEnd::Arrived;
}

} // namespace

InlinePostEnd InlineFormPost(TBrowserRoutines& browser, const std::string& url, const std::string& body) {
    return InlinePost(browser, url, body, "Content-Type: application/x-www-form-urlencoded\r\n");
}

InlinePostEnd InlineMultipartPost(TBrowserRoutines& browser, const std::string& url, const std::string& body,
                                  const std::string& boundary) {
    // The header names the same boundary the multipart body was built with.
    return InlinePost(browser, url, body, "Content-type: multipart/form-data; boundary=" + boundary + "\r\n");
}

bool OnSignInForm(TBrowserRoutines& browser, const std::string& signInAddress) {
    const std::string page = browser.LocationURL();
    // The browser must be on the sign-in page, and the targets of the page's password form must
    // pass SendsPasswordSecurely.
    return IsSignInPage(signInAddress, page) &&
           SendsPasswordSecurely(signInAddress, page, browser.FormTargets("input", "password", "password"));
}

bool SignInBodyMayGo(TBrowserRoutines& browser, const std::string& signInAddress, const std::string& target) {
    // Only the target the engine itself posts to is judged, since the body does not go through the
    // page's form.
    return SendsPasswordSecurely(signInAddress, browser.LocationURL(), {target});
}

std::optional<std::string> ReadSource(TBrowserRoutines& browser) {
    std::string html;
    try {
        // GetSource returning false and throwing BrowserError both give nothing.
        if (!browser.GetSource(html))
            return std::nullopt;
    } catch (const platform::browser::BrowserError&) {
        return std::nullopt;
    }
    return html;
}

std::optional<std::string> ReadSourceAsSjis(TBrowserRoutines& browser, BlogCharset charset) {
    const std::optional<std::string> page = ReadSource(browser);
    if (!page)
        return std::nullopt;
    return PageToSjis(*page, charset);
}

std::string HostNameOf(const std::string& address) {
    std::string rest = address;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string::npos)
        rest.erase(0, scheme + 3);
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t colon = rest.rfind(':'); colon != std::string::npos)
        rest.erase(colon);
    return rest;
}
