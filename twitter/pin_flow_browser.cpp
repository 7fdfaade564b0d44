/*
 * Adapts the account dialog's browser window to the PIN flow's browser interface by forwarding
 * each call to the form. The two document waits hold a DocumentCompleteWait for the length of the
 * call. The document-complete handler therefore ends the wait, and the navigate-complete handler
 * comes back even when the wait throws. A page that cannot be read becomes an empty optional.
 */
#include "twitter/pin_flow_browser.h"

#include "platform/browser/browser_error.h"
#include "twitter/pin_browser_window.h"

void Sub2PinFlowBrowser::Log_Out() {
    m_form.Log_Out();
}

bool Sub2PinFlowBrowser::WaitNavigateDocument(const std::string& url) {
    // The guard's destructor runs after WaitNavigate returns or throws, so the handler is restored
    // either way.
    DocumentCompleteWait documentComplete(m_form);
    return m_form.WaitNavigate(url);
}

bool Sub2PinFlowBrowser::WaitClick2Document(const std::string& tag, const std::string& id) {
    DocumentCompleteWait documentComplete(m_form);
    return m_form.WaitClick2(tag, id);
}

void Sub2PinFlowBrowser::WaitRefresh() {
    m_form.WaitRefresh();
}

std::string Sub2PinFlowBrowser::LocationURL() {
    return m_form.LocationURL();
}

std::vector<std::string> Sub2PinFlowBrowser::FormTargets(const std::string& tag, const std::string& type,
                                                         const std::string& name) {
    return m_form.FormTargets(tag, type, name);
}

void Sub2PinFlowBrowser::AutoInput(const std::string& tag, const std::string& type, const std::string& name,
                                   const std::string& value) {
    m_form.AutoInput(tag, type, name, value);
}

void Sub2PinFlowBrowser::WaitMs(int ms) {
    m_form.Pause(static_cast<std::uint32_t>(ms));
}

std::optional<std::string> Sub2PinFlowBrowser::GetSource() {
    std::string page;
    try {
        // With no document, page stays empty and the false result is ignored, so an empty string
        // comes back, not nullopt.
        m_form.GetSource(page);
    } catch (const platform::browser::BrowserError&) {
        return std::nullopt;
    }
    return page;
}
