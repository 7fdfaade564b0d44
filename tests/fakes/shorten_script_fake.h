#pragma once

#include "tests/fakes/fake_server.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fakes {

// A user's shortening script in the folder "/tiny/" of host "shorten.localhost": the check on the
// folder's default page, "login.php" (a good password gets a session cookie and a redirect) and
// "shorten.php" (behind the session), which answers the short address in "<p>...</p>".
class ShortenScriptFake {
  public:
    // How the default page answers "?mode=check".
    // RunningWhenReleased: the running page, held until FakeServer::release().
    enum class Check { Running, NotRunning, ErrorWithRunningText, Held, RunningWhenReleased };
    // How "shorten.php" answers a post with a session.
    enum class Shortening { Short, UsedString, Garbage, ServerError };

    struct Shortened {
        // The form fields as the script read them: percent-decoded bytes.
        std::map<std::string, std::string> fields;
        std::string shortUrl;
    };

    static constexpr char kHost[] = "shorten.localhost";
    static constexpr char kFolder[] = "/tiny/";

    ShortenScriptFake(FakeServer& server, std::string password);

    // "http://shorten.localhost:PORT/tiny/"
    std::string folderAddress() const;

    void setCheck(Check check);
    void setShortening(Shortening shortening);
    // The short address handed out next is this folder's address followed by code.
    void setNextCode(std::string code);

    // Passwords as the script decoded them from login posts, in order.
    std::vector<std::string> logins() const;
    std::vector<Shortened> shortened() const;

    // The fields of an "application/x-www-form-urlencoded" body, decoded.
    static std::map<std::string, std::string> DecodeForm(const std::string& body);

  private:
    Reply onCheck(const RecordedRequest& request);
    Reply onLogin(const RecordedRequest& request);
    Reply onShortenForm(const RecordedRequest& request);
    Reply onShorten(const RecordedRequest& request);
    bool hasSession(const RecordedRequest& request) const;

    FakeServer& server_;
    std::string password_;

    mutable std::mutex mutex_;
    Check check_ = Check::Running;
    Shortening shortening_ = Shortening::Short;
    std::string nextCode_ = "abc";
    std::vector<std::string> logins_;
    std::vector<Shortened> shortened_;
};

} // namespace fakes
