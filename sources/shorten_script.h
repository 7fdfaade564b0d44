#pragma once

#include <QString>

#include <string>

namespace platform {
class HttpClient;
} // namespace platform

// The user's own shortening script: a folder on a web server whose default page answers the health
// check and whose "login.php" and "shorten.php" make a short address. Every address is the folder
// address with the given text glued on as it is; no "/" is added.
namespace shorten {

// GET folder + "?mode=check"; true only for a successful answer holding ">running<". A failed request
// (an error status too, whatever its body says) resets the client.
bool CheckScript(platform::HttpClient& client, const std::string& folderUrl);

struct Request {
    std::string serverUrl;
    std::string password;
    std::string longUrl;
    // Labels the script stores with the address, in Shift-JIS.
    std::string category;
    std::string memo;
};

enum class Failure { None, NotAnAddress, ScriptDown, LoginError, UsedString, ShortenError };

struct Result {
    std::string shortUrl;
    Failure failure = Failure::None;
};

// One shortening from a freshly reset client: check, login form, login, shorten form, shorten.
Result Shorten(platform::HttpClient& client, const Request& request);

// The message that tells the user of a failure; empty for None and NotAnAddress.
QString FailureMessage(Failure failure);

// "password=" and the password trimmed of blanks and control characters, percent-encoded.
std::string LoginBody(const std::string& password);
// "orgurl=", "cate=" and "memo=" with the category cut to 20 and the memo to 100 characters, both in
// UTF-8, every value percent-encoded.
std::string ShortenBody(const std::string& longUrl, const std::string& category, const std::string& memo);

} // namespace shorten
