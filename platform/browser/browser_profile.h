#pragma once

class QWebEngineProfile;

namespace platform {
class CookieJar;
}

namespace platform::browser {

class ChromiumCookieMirror;

// The user agent of every request the embedded browsers make, ours and Chromium's.
inline constexpr char kUserAgent[] = "Mozilla/5.0 (compatible; MSIE 10.0; Windows NT 6.2; Trident/6.0)";

// The one off-the-record profile of the program, shared by every embedded browser, created on first
// use (a QApplication must exist) and freed when the application ends. It cancels every download and
// carries the form-submission catcher.
QWebEngineProfile* SharedProfile();

// The cookie jar of our own page loads.
platform::CookieJar& SharedCookieJar();

// Keeps SharedCookieJar in step with the shared profile's cookie store; created with the profile.
ChromiumCookieMirror& SharedCookieMirror();

} // namespace platform::browser
