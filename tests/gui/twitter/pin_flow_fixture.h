#pragma once

#include "tests/gui/main_fixture.h"

#include "accounts/twitter_account_dialog.h"
#include "platform/clock.h"
#include "platform/net/http_client.h"
#include "tests/fakes/twitter_web_fake.h"
#include "textutil/controls/cbeditex.h"
#include "twitter/oauth_pin_input.h"
#include "twitter/pin_browser_window.h"

#include <QPushButton>

#include <optional>

// The account dialog and its browser window as the program's global forms over a program folder whose
// config.ini points the Twitter API (TLS, trusted through the test authority) and web site at the
// fakes. The PIN input box is answered with `typedPin` (nothing: cancelled) and counted. Program time
// runs 50 times faster, so the browser waits take milliseconds.
class PinFlowFixture : public MainWindowFixture {
  protected:
    static inline const fakes::TwitterWebFake::Keys kKeys = {"ConsumerKey000000002",
                                                             "ConsumerSecret0000000000000000000000000002"};
    static inline const fakes::TwitterWebFake::Account kAccount = {"bob", "pa ss"};

    fakes::FakeServer api{{fakes::TwitterWebFake::kApiHost, fakes::TwitterWebFake::kPortalHost}};
    fakes::FakeServer web;
    fakes::TwitterWebFake twitter{api, web, kKeys, kAccount};
    std::optional<QString> typedPin;
    int pinAsked = 0;

    void SetUp() override {
        MainWindowFixture::SetUp();
        platform::SetTimeScaleForTests(0.02);
        platform::HttpClient::SetDefaultCaFile(api.caFile());
        WriteServices(twitter.webAddress());
        twitter::pininput::SetHandlerForTests([this] {
            ++pinAsked;
            return typedPin;
        });
    }

    void TearDown() override {
        web.release();
        api.release();
        DestroyDialogs();
        frmMain = nullptr;
        twitter::pininput::SetHandlerForTests({});
        platform::HttpClient::SetDefaultCaFile("");
        MainWindowFixture::TearDown();
        platform::SetTimeScaleForTests(0);
    }

    // config.ini with the Twitter web site at `webAddress`.
    void WriteServices(const std::string& webAddress) {
        WriteEtc("config.ini", "[SERVICES]\r\nTWITTER_API=" + twitter.apiAddress() + "\r\nTWITTER_WEB=" +
                                   webAddress + "\r\nWARMUP_PORTAL=" + twitter.portalAddress() +
                                   "\r\nOAUTH_CONSUMER_KEY=" + kKeys.consumerKey +
                                   "\r\nOAUTH_CONSUMER_SECRET=" + kKeys.consumerSecret + "\r\n");
    }

    // The two forms in the order of the program's start-up, after the main window when there is one.
    void CreateDialogs() {
        frmSUB1 = new TfrmSUB1;
        frmSub2 = new TfrmSub2;
    }

    void DestroyDialogs() {
        delete frmSub2;
        delete frmSUB1;
        frmSub2 = nullptr;
        frmSUB1 = nullptr;
    }

    // The dialog as the add button leaves it, with the user name and password typed.
    void OpenForAdding(const QString& userName, const QString& password) {
        frmSUB1->SetMode(1);
        frmSUB1->Dsp_Form();
        frmSUB1->SetTokenBoxesReadOnly(true);
        frmSUB1->eID->setText(userName);
        frmSUB1->ePASS->setText(password);
    }

    static QString Q(const std::string& text) { return QString::fromStdString(text); }
};
