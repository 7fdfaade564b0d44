#pragma once

#include "twitter/oauth_pin_flow.h"

class QWidget;

namespace platform {
class HttpClient;
}

// The token button's flow: get_token, with an error the browser raises while filling in or clicking
// shown by its text. Nothing when the flow did not end with a token pair.
std::optional<PinFlowTokens> FetchTokens(const PinFlowSettings& settings, PinFlowBrowser& browser,
                                         const PinFlowPorts& ports, const std::string& userName,
                                         const std::string& password);

// The dialog's ports: the token requests through `http`, the PIN input box and error boxes over
// `parent`, make_nonce and the seconds since 1970 in UTC.
PinFlowPorts DialogPinFlowPorts(platform::HttpClient& http, QWidget* parent);
