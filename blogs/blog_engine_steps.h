#pragma once

// Steps the engines share: the blog-address check, the engine's own browser posts, page reads.

#include "blogs/blog_engine_text.h"

#include <optional>
#include <string>

class TBrowserRoutines;
namespace platform {
class HttpClient;
}

// The blog-address check: a plain GET of the blog's address on the given client with its current
// settings. True when the request raised no error; the reply is not looked at.
bool BlogAddressAnswers(platform::HttpClient& http, const std::string& blogUrl);

// How an engine's own browser post ended.
enum class InlinePostEnd { Arrived, TimedOut, Stopped, NotStarted };

// The inline browser post with the form header line "Content-Type: application/x-www-form-urlencoded".
InlinePostEnd InlineFormPost(TBrowserRoutines& browser, const std::string& url, const std::string& body);
// The inline browser post with "Content-type: multipart/form-data; boundary=" and the boundary.
InlinePostEnd InlineMultipartPost(TBrowserRoutines& browser, const std::string& url, const std::string& body,
                                  const std::string& boundary);

// Before the password is typed into the field "password" of the shown page: the page is on the sign-in
// address's site, and no form holding that field would send the password less securely than it came.
// Throws platform::browser::BrowserError when the page cannot be read.
bool OnSignInForm(TBrowserRoutines& browser, const std::string& signInAddress);
// Before an engine posts the sign-in body it built to `target` from the shown sign-in page: the body goes
// no less securely than the page came.
bool SignInBodyMayGo(TBrowserRoutines& browser, const std::string& signInAddress, const std::string& target);

// The shown page's bytes; nothing when there is no document or it is not a page.
std::optional<std::string> ReadSource(TBrowserRoutines& browser);
// The shown page converted to Shift-JIS; nothing when it cannot be read or does not decode.
std::optional<std::string> ReadSourceAsSjis(TBrowserRoutines& browser, BlogCharset charset);

// The part of a setting's address after its scheme, without port: "http://a.b:80" gives "a.b".
std::string HostNameOf(const std::string& address);
