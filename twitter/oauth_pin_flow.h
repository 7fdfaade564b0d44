#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The OAuth PIN flow of the Twitter account dialog without widgets: request token, the authorize
// page in the dialog's browser, the PIN, the access token. The browser and the requests come in
// through the ports below so that the flow runs against fakes too.

struct PinFlowSettings {
    std::string requestTokenUrl;
    std::string accessTokenUrl;
    std::string authorizeUrl; // without a query
    std::string consumerKey;
    std::string consumerSecret;
};

// What the flow uses of the dialog's browser window.
class PinFlowBrowser {
  public:
    virtual ~PinFlowBrowser() = default;
    virtual void Log_Out() = 0;
    // Waits that end at the next document complete; false on time-out or a refused start.
    virtual bool WaitNavigateDocument(const std::string& url) = 0;
    virtual bool WaitClick2Document(const std::string& tag, const std::string& id) = 0;
    virtual void WaitRefresh() = 0;
    virtual std::string LocationURL() = 0;
    // Where the forms holding the fields of the tag, type and name would be sent.
    virtual std::vector<std::string> FormTargets(const std::string& tag, const std::string& type,
                                                 const std::string& name) = 0;
    virtual void AutoInput(const std::string& tag, const std::string& type, const std::string& name,
                           const std::string& value) = 0;
    virtual void WaitMs(int ms) = 0;
    virtual std::optional<std::string> GetSource() = 0; // nothing when the page cannot be read
};

struct PinFlowPostResult {
    bool ok = false;
    std::string body;
    QString error; // shown to the user; never holds a secret
};

struct PinFlowPorts {
    std::function<PinFlowPostResult(const std::string& url, const std::string& formBody)> post;
    std::function<std::optional<std::string>()> askPin; // nothing when cancelled
    std::function<void(const QString& message)> message;
    std::function<std::string()> nonce;
    std::function<std::int64_t()> timestamp;
    // True once the user gave the flow up (closed its dialog): it ends at its next step, silently.
    std::function<bool()> givenUp;
};

struct PinFlowTokens {
    std::string accessToken;
    std::string tokenSecret;
    bool operator==(const PinFlowTokens&) const = default;
};

// Runs the flow for the user name and password as typed; the tokens when it succeeded. A flow given up
// (ports.givenUp) sends, types and asks nothing more and shows no message.
std::optional<PinFlowTokens> get_token(const PinFlowSettings& settings, PinFlowBrowser& browser,
                                       const PinFlowPorts& ports, const std::string& userName,
                                       const std::string& password);
