/*
 * Connects the token button to the PIN flow. DialogPinFlowPorts builds the request, PIN, message,
 * nonce and time callbacks over a client and a parent widget. FetchTokens runs get_token with them
 * and turns a browser error into a message box and an empty result.
 */
#include "accounts/twitter_token_button.h"

#include "platform/browser/browser_error.h"
#include "platform/codepage932.h"
#include "platform/net/http_client.h"
#include "textutil/date_time.h"
#include "textutil/helper_datetime.h"
#include "textutil/toolstd.h"
#include "twitter/oauth_nonce.h"
#include "twitter/oauth_pin_input.h"
#include "widgets/message_box.h"

#include <QWidget>

std::optional<PinFlowTokens> FetchTokens(const PinFlowSettings& settings, PinFlowBrowser& browser,
                                         const PinFlowPorts& ports, const std::string& userName,
                                         const std::string& password) {
    // Only BrowserError is caught; other exceptions leave this function. Its message is skipped
    // when the flow was given up, and shown when no given-up test is set.
    try {
        return get_token(settings, browser, ports, userName, password);
    } catch (const platform::browser::BrowserError& error) {
        // The layer's texts name the failure, never a value typed into the page.
        if (!ports.givenUp || !ports.givenUp())
            ports.message(QString::fromStdString(error.what()));
        return std::nullopt;
    }
}

PinFlowPorts DialogPinFlowPorts(platform::HttpClient& http, QWidget* parent) {
    PinFlowPorts ports;
    // Holds the client by reference, so the client must outlive the ports. A failed post returns
    // false, an empty body and the client's error text.
    ports.post = [&http](const std::string& url, const std::string& formBody) {
        const platform::HttpResponse response = http.post(url, formBody, "application/x-www-form-urlencoded");
        if (!response.ok())
            return PinFlowPostResult{false, {}, QString::fromStdString(response.error)};
        return PinFlowPostResult{true, response.body, {}};
    };
    // A cancelled PIN box yields nothing; a typed PIN is returned as Shift-JIS.
    ports.askPin = [parent]() -> std::optional<std::string> {
        const std::optional<QString> pin = twitter::pininput::AskPin(parent);
        if (!pin)
            return std::nullopt;
        return platform::QStringToSjis(*pin);
    };
    ports.message = [parent](const QString& text) {
        widgets::msgbox::Show(parent, {widgets::msgbox::Kind::Error, parent->windowTitle(), text});
    };
    ports.nonce = [] { return make_nonce(); };
    // Local now is converted to UTC, then to whole seconds since 1970.
    ports.timestamp = [] { return static_cast<std::int64_t>(ToUnixSeconds(LocalToUtc(Now()))); };
    return ports;
}
