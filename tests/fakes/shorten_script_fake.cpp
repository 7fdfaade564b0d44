/*
 * Plays a user's URL-shortening script on a FakeServer: the constructor registers handlers for the
 * folder page, login.php and shorten.php. One mutex guards the check and shortening modes, the
 * next code and the login and shortening logs, which tests set and read while handlers answer. A
 * client must post the right password to login.php to get the session cookie; without it both
 * shorten.php routes redirect back to login. Each shortening post with a session is logged
 * whatever answer the current mode picks.
 */
#include "tests/fakes/shorten_script_fake.h"

#include <cstdlib>

namespace fakes {

namespace {

// The cookie login.php hands out, and the only value hasSession accepts back.
constexpr char kSessionCookie[] = "tinysid";
constexpr char kSessionValue[] = "s1";

const char kCheckPage[] = "<html><body><p>script status: <b>running</b></p></body></html>";
const char kStoppedPage[] = "<html><body><p>maintenance</p></body></html>";
const char kLoginFormPage[] = "<html><body><form method=\"post\" action=\"login.php\">"
                              "<input type=\"password\" name=\"password\"></form></body></html>";
const char kShortenFormPage[] =
    "<html><body><form method=\"post\" action=\"shorten.php\">"
    "<input name=\"orgurl\"><input name=\"cate\"><input name=\"memo\"></form></body></html>";

// Decodes '+' as a space and reads the two characters after a '%' as one hex byte.
std::string Decode(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            result += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            result += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

ShortenScriptFake::ShortenScriptFake(FakeServer& server, std::string password)
    : server_(server), password_(std::move(password)) {
    const std::string folder = kFolder;
    // The default page is a handler so the check mode is read per request; the login form is a
    // fixed page.
    server_.get(kHost, folder, [this](const RecordedRequest& r) { return onCheck(r); });
    server_.get(kHost, folder + "login.php", Reply::Page(kLoginFormPage));
    server_.post(kHost, folder + "login.php", [this](const RecordedRequest& r) { return onLogin(r); });
    server_.get(kHost, folder + "shorten.php", [this](const RecordedRequest& r) { return onShortenForm(r); });
    server_.post(kHost, folder + "shorten.php", [this](const RecordedRequest& r) { return onShorten(r); });
}

std::string ShortenScriptFake::folderAddress() const {
    return server_.url(kHost, kFolder);
}

void ShortenScriptFake::setCheck(Check check) {
    std::lock_guard lock(mutex_);
    check_ = check;
}

void ShortenScriptFake::setShortening(Shortening shortening) {
    std::lock_guard lock(mutex_);
    shortening_ = shortening;
}

void ShortenScriptFake::setNextCode(std::string code) {
    std::lock_guard lock(mutex_);
    nextCode_ = std::move(code);
}

std::vector<std::string> ShortenScriptFake::logins() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

std::vector<ShortenScriptFake::Shortened> ShortenScriptFake::shortened() const {
    std::lock_guard lock(mutex_);
    return shortened_;
}

std::map<std::string, std::string> ShortenScriptFake::DecodeForm(const std::string& body) {
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    // Looping while start <= size lets an empty body or a trailing '&' end cleanly: "a=1&" yields
    // a, then an empty segment that is skipped. A repeated name keeps its last value, so "a=1&a=2"
    // gives a="2".
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (!pair.empty())
            fields[Decode(pair.substr(0, equals))] =
                equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

Reply ShortenScriptFake::onCheck(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    // Only the exact query "mode=check" follows the mode; any other query, or none, gets the
    // maintenance page.
    if (request.query != "mode=check")
        return Reply::Page(kStoppedPage);
    switch (check_) {
    case Check::Running:
        return Reply::Page(kCheckPage);
    case Check::NotRunning:
        return Reply::Page(kStoppedPage);
    case Check::ErrorWithRunningText:
        return Reply::Status(500, kCheckPage);
    case Check::Held:
        return Reply::Held();
    case Check::RunningWhenReleased:
        return Reply::Page(kCheckPage).heldUntilRelease();
    }
    return Reply::Status(500);
}

Reply ShortenScriptFake::onLogin(const RecordedRequest& request) {
    // Decoding happens before the lock; a body without a password field logs an empty string,
    // since the map's operator[] inserts one.
    const std::string password = DecodeForm(request.body)["password"];
    std::lock_guard lock(mutex_);
    logins_.push_back(password);
    if (password != password_)
        return Reply::Page(kLoginFormPage);
    // The cookie's Path is the folder, so it covers login.php and shorten.php beneath it.
    return Reply::Redirect(folderAddress() + "shorten.php")
        .withCookie(std::string(kSessionCookie) + "=" + kSessionValue + "; Path=" + kFolder);
}

Reply ShortenScriptFake::onShortenForm(const RecordedRequest& request) {
    if (!hasSession(request))
        return Reply::Redirect(folderAddress() + "login.php");
    return Reply::Page(kShortenFormPage);
}

Reply ShortenScriptFake::onShorten(const RecordedRequest& request) {
    if (!hasSession(request))
        return Reply::Redirect(folderAddress() + "login.php");
    std::lock_guard lock(mutex_);
    // Fields are logged even when the mode answers with an error; shortUrl stays empty except in
    // Short.
    Shortened entry{DecodeForm(request.body), {}};
    // The Garbage mode sends this default page, which holds no short address.
    Reply reply = Reply::Page("<html><body><p>error</p></body></html>", "UTF-8");
    switch (shortening_) {
    case Shortening::Short:
        entry.shortUrl = folderAddress() + nextCode_;
        // The handed-out address comes first, e.g. ".../tiny/abc", followed by a second folder
        // address ending in "zzz".
        reply = Reply::Page("<html><body><p>" + entry.shortUrl + "</p><p>" + folderAddress() +
                                "zzz</p></body></html>",
                            "UTF-8");
        break;
    case Shortening::UsedString:
        reply = Reply::Page("<html><body><p>that used string is taken</p></body></html>", "UTF-8");
        break;
    case Shortening::Garbage:
        break;
    case Shortening::ServerError:
        reply = Reply::Status(500, "<p>http://broken</p>");
        break;
    }
    shortened_.push_back(std::move(entry));
    return reply;
}

// A missing or different cookie value means no session.
bool ShortenScriptFake::hasSession(const RecordedRequest& request) const {
    return request.cookie(kSessionCookie) == kSessionValue;
}

} // namespace fakes
