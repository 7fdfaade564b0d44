#pragma once

#include "twitter/oauth_pin_flow.h"

class TfrmSub2;

// The PIN flow's view of the account dialog's browser window: the waits that end at the document
// complete swap that handler in and put the navigate-complete handler back whatever they give.
// Errors of the browser while filling in or clicking pass to the caller; a page that cannot be read
// gives nothing.
class Sub2PinFlowBrowser : public PinFlowBrowser {
  public:
    explicit Sub2PinFlowBrowser(TfrmSub2& form) : m_form(form) {}

    void Log_Out() override;
    bool WaitNavigateDocument(const std::string& url) override;
    bool WaitClick2Document(const std::string& tag, const std::string& id) override;
    void WaitRefresh() override;
    std::string LocationURL() override;
    std::vector<std::string> FormTargets(const std::string& tag, const std::string& type,
                                         const std::string& name) override;
    void AutoInput(const std::string& tag, const std::string& type, const std::string& name,
                   const std::string& value) override;
    void WaitMs(int ms) override;
    std::optional<std::string> GetSource() override;

  private:
    TfrmSub2& m_form;
};
