#include "sources/shorten_main.h"

#include "mainwindow/main_form.h"
#include "widgets/message_box.h"
#include "platform/codepage932.h"
#include "sources/shorten_script.h"
#include "sources/shorten_settings_check.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

namespace {

constexpr int kServerPage = 2;

QLineEdit* FieldAtFault(TfrmMain& main, shorten::SettingsFault fault) {
    switch (fault) {
    case shorten::SettingsFault::ServerName:
        return main.eSvNM;
    case shorten::SettingsFault::PhpUrl:
        return main.ePhpURL;
    case shorten::SettingsFault::PhpPass:
        return main.ePhpPass;
    case shorten::SettingsFault::ScriptDown:
    case shorten::SettingsFault::None:
        break;
    }
    return nullptr;
}

} // namespace

bool check_proc(TfrmMain& main, const std::string& Url) {
    return shorten::CheckScript(*main.IdHTTP1, Url);
}

std::string TinyURL(TfrmMain& main, const std::string& ServerUrl, const std::string& Password,
                    const std::string& LongUrl, const std::string& Category, const std::string& Memo) {
    const shorten::Result result =
        shorten::Shorten(*main.IdHTTP1, {ServerUrl, Password, LongUrl, Category, Memo});
    const QString message = shorten::FailureMessage(result.failure);
    if (!message.isEmpty() && !main.chkAuto->isChecked())
        mainwindow::msgbox::Tell(main, message);
    return result.shortUrl;
}

QString ShortenScriptDownMessage() {
    return shorten::SettingsFaultMessage(shorten::SettingsFault::ScriptDown);
}

bool CheckShortenSettings(TfrmMain& main) {
    const shorten::Settings settings{platform::QStringToSjis(main.eSvNM->text()),
                                     platform::QStringToSjis(main.ePhpURL->text()),
                                     platform::QStringToSjis(main.ePhpPass->text())};
    const shorten::SettingsFault fault = shorten::FirstSettingsFault(
        settings, [&main](const std::string& url) { return check_proc(main, url); });
    if (fault == shorten::SettingsFault::None)
        return true;
    mainwindow::msgbox::Tell(main, shorten::SettingsFaultMessage(fault));
    main.PageControl1->setCurrentIndex(kServerPage);
    if (QLineEdit* field = FieldAtFault(main, fault))
        field->setFocus();
    return false;
}
