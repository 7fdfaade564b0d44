/*
 * Connects the main window to the shortening script through the window's HTTP client IdHTTP1. It
 * shortens addresses, reports failures unless automatic mode is on, and checks the server settings
 * before shortening is used. On a settings fault it shows the message and may switch to the server
 * page and focus the faulty field.
 */
#include "sources/shorten_main.h"

#include "platform/codepage932.h"
#include "platform/quit_requested.h"
#include "sources/shorten_script.h"
#include "sources/shorten_settings_check.h"
#include "sources/sources_view.h"
#include "widgets/message_box.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// Tab index of the server settings page in PageControl1.
constexpr int kServerPage = 2;

// The health-check fault and None have no field, so the caller focuses nothing for them.
QLineEdit* FieldAtFault(const SourcesView& view, shorten::SettingsFault fault) {
    switch (fault) {
    case shorten::SettingsFault::ServerName:
        return view.eSvNM;
    case shorten::SettingsFault::PhpUrl:
        return view.ePhpURL;
    case shorten::SettingsFault::PhpPass:
        return view.ePhpPass;
    case shorten::SettingsFault::ScriptDown:
    case shorten::SettingsFault::None:
        break;
    }
    return nullptr;
}

} // namespace

bool check_proc(const SourcesView& view, const std::string& Url) {
    return shorten::CheckScript(view.IdHTTP1, Url);
}

std::string TinyURL(const SourcesView& view, const std::string& ServerUrl, const std::string& Password,
                    const std::string& LongUrl, const std::string& Category, const std::string& Memo) {
    const shorten::Result result =
        shorten::Shorten(view.IdHTTP1, {ServerUrl, Password, LongUrl, Category, Memo});
    const QString message = shorten::FailureMessage(result.failure);
    // None and NotAnAddress have empty messages, so nothing is shown for them; every failure is
    // silent in automatic mode.
    if (!message.isEmpty() && !view.chkAuto->isChecked())
        widgets::msgbox::Tell(view.window, message);
    return result.shortUrl;
}

QString ShortenScriptDownMessage() {
    return shorten::SettingsFaultMessage(shorten::SettingsFault::ScriptDown);
}

bool CheckShortenSettings(const SourcesView& view, bool pointAtFault) {
    // Fields are passed as Shift-JIS bytes, the encoding the settings checks and the script code
    // take.
    const shorten::Settings settings{platform::QStringToSjis(view.eSvNM->text()),
                                     platform::QStringToSjis(view.ePhpURL->text()),
                                     platform::QStringToSjis(view.ePhpPass->text())};
    const shorten::SettingsFault fault = shorten::FirstSettingsFault(
        settings, [&view](const std::string& url) { return check_proc(view, url); });
    if (fault == shorten::SettingsFault::None)
        return true;
    // A health-check failure caused by a stop or a quit returns false without a message.
    if (fault == shorten::SettingsFault::ScriptDown && (view.flgStop || platform::QuitRequested()))
        return false;
    widgets::msgbox::Tell(view.window, shorten::SettingsFaultMessage(fault));
    // The message is shown even when pointing at the fault is off; only the page change and focus
    // are skipped.
    if (!pointAtFault)
        return false;
    view.PageControl1->setCurrentIndex(kServerPage);
    if (QLineEdit* field = FieldAtFault(view, fault))
        field->setFocus();
    return false;
}
