/*
 * Talks to a PHP shortening script with a shared HTTP client. A shortening runs in order: reset
 * the client, test the address, run the health check, fetch the login form, log in without
 * following the redirect, fetch the shorten form, then post the address with its category and
 * memo. Each failed request resets the client. The short address is then cut out of the answer
 * page, and each failure kind maps to a message.
 */
#include "sources/shorten_script.h"

#include "platform/codepage932.h"
#include "platform/net/http_client.h"
#include "textutil/jstrm.h"
#include "textutil/percent_encode.h"
#include "textutil/toolstd.h"
#include "textutil/trim.h"

namespace shorten {

namespace {

// Text the health-check page must contain for the script to count as running.
constexpr char kRunning[] = ">running<";
constexpr char kLoginPage[] = "login.php";
constexpr char kShortenPage[] = "shorten.php";
constexpr char kLoginForm[] = "action=\"login.php\"";
constexpr char kShortenForm[] = "action=\"shorten.php\"";
constexpr char kLoginContentType[] = "application/x-www-form-urlencoded";
constexpr char kShortenContentType[] = "application/x-www-form-urlencoded; charset=utf-8";
// Marker before the short address in the answer page; it ends in "http".
constexpr char kShortAddress[] = "<p>http";
constexpr char kUsedString[] = "used string";
// Category and memo are cut to these many characters, each double-byte character counting as one.
constexpr int kCategoryLength = 20;
constexpr int kMemoLength = 100;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A label cut to its first characters (a double-byte character counting as one) unless it is blank,
// in UTF-8.
std::string Label(const std::string& sjis, int length) {
    // A blank or control-only label is sent whole, converted but not cut.
    if (TrimBlankOrControl(sjis).empty())
        return platform::SjisToUtf8(sjis);
    // MBCopy counts from 1, so this keeps characters 1 to length.
    return platform::SjisToUtf8(MBCopy(sjis, 1, length));
}

// GET of a form page; false when the request failed (the client is then reset) or the form is missing.
bool FetchForm(platform::HttpClient& client, const std::string& url, const char* form) {
    const platform::HttpResponse response = client.get(url);
    // A failed GET resets the client before returning false.
    if (!response.ok()) {
        client.reset();
        return false;
    }
    return Contains(response.body, form);
}

// The script answers a good login with a redirect, which is not followed.
bool LogIn(platform::HttpClient& client, const std::string& folder, const std::string& password) {
    // The referer and the no-redirect setting apply to this post only and are undone right after
    // it.
    client.settings().referer = folder + kLoginPage;
    client.settings().followRedirects = false;
    const platform::HttpResponse response =
        client.post(folder + kLoginPage, LoginBody(password), kLoginContentType);
    client.settings().followRedirects = true;
    client.settings().referer.clear();
    // A good login answers with a 302 that is not followed; if the client reports it as an error
    // containing "302", it still counts as a success.
    if (response.ok() || Contains(response.error, "302"))
        return true;
    client.reset();
    return false;
}

Result Failed(Failure failure) {
    return Result{{}, failure};
}

} // namespace

bool CheckScript(platform::HttpClient& client, const std::string& folderUrl) {
    // The health check is a GET of the folder address with "?mode=check" appended, so the folder
    // address needs its trailing slash.
    const platform::HttpResponse response = client.get(folderUrl + "?mode=check");
    if (!response.ok()) {
        client.reset();
        return false;
    }
    return Contains(response.body, kRunning);
}

std::string LoginBody(const std::string& password) {
    // The password is trimmed of blanks and control characters before it is percent-encoded.
    return "password=" + PercentEncode(TrimBlankOrControl(password));
}

std::string ShortenBody(const std::string& longUrl, const std::string& category, const std::string& memo) {
    // The long address is encoded as it is; only the category and memo are cut to length.
    return "orgurl=" + PercentEncode(longUrl) + "&cate=" + PercentEncode(Label(category, kCategoryLength)) +
           "&memo=" + PercentEncode(Label(memo, kMemoLength));
}

Result Shorten(platform::HttpClient& client, const Request& request) {
    // The reset at the start clears any state left by an earlier request.
    client.reset();
    // Any address that contains "http" anywhere passes; no request is made otherwise.
    if (!Contains(request.longUrl, "http"))
        return Failed(Failure::NotAnAddress);
    const std::string& folder = request.serverUrl;
    if (!CheckScript(client, folder))
        return Failed(Failure::ScriptDown);
    // The steps short-circuit in order, and any of the three failing is reported as a login error.
    if (!FetchForm(client, folder + kLoginPage, kLoginForm) || !LogIn(client, folder, request.password) ||
        !FetchForm(client, folder + kShortenPage, kShortenForm))
        return Failed(Failure::LoginError);

    // The referer stays set after this post until the next reset.
    client.settings().referer = folder + kShortenPage;
    const platform::HttpResponse response =
        client.post(folder + kShortenPage, ShortenBody(request.longUrl, request.category, request.memo),
                    kShortenContentType);
    if (!response.ok()) {
        client.reset();
        return Failed(Failure::ShortenError);
    }
    if (!Contains(response.body, kShortAddress))
        return Failed(Contains(response.body, kUsedString) ? Failure::UsedString : Failure::ShortenError);
    // The marker's own "http" is put back in front of the part GetAfter takes from after the
    // marker.
    return Result{"http" + GetAfter(response.body, kShortAddress, "<"), Failure::None};
}

QString FailureMessage(Failure failure) {
    switch (failure) {
    case Failure::ScriptDown:
        return QStringLiteral("選択されたサーバー上の短縮スクリプトは動作していません...");
    case Failure::LoginError:
        return QStringLiteral("タイニーミルフォンサーバー ログインエラー");
    case Failure::UsedString:
        return QStringLiteral("使用済の短縮文字列です.");
    case Failure::ShortenError:
        return QStringLiteral("短縮エラー");
    case Failure::None:
    // An address without "http" gets no message here.
    case Failure::NotAnAddress:
        break;
    }
    return {};
}

} // namespace shorten
