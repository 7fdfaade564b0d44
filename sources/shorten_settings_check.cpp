/*
 * Checks the shortening-server settings one field at a time and stops at the first fault. The
 * health check is the only step that reaches the network, through the given ScriptCheck, so it
 * runs only after all three fields pass. SettingsFaultMessage then turns the fault into the text
 * the user sees.
 */
#include "sources/shorten_settings_check.h"

#include "textutil/jstrm.h"
#include "textutil/trim.h"

namespace shorten {

SettingsFault FirstSettingsFault(const Settings& settings, const ScriptCheck& scriptRuns) {
    if (TrimZ(settings.serverName).empty())
        return SettingsFault::ServerName;
    if (settings.phpUrl.find("http") == std::string::npos)
        return SettingsFault::PhpUrl;
    if (TrimBlankOrControl(settings.phpPass).empty())
        return SettingsFault::PhpPass;
    // The check gets a copy trimmed of blanks and control characters, so spaces typed around the
    // address never reach the request.
    if (!scriptRuns(std::string(TrimBlankOrControl(settings.phpUrl))))
        return SettingsFault::ScriptDown;
    return SettingsFault::None;
}

QString SettingsFaultMessage(SettingsFault fault) {
    switch (fault) {
    case SettingsFault::ServerName:
        return QStringLiteral("サーバー名を入力してください");
    case SettingsFault::PhpUrl:
        return QStringLiteral("PHP設置URLを入力してください");
    case SettingsFault::PhpPass:
        return QStringLiteral("認証用パスワードを入力してください");
    case SettingsFault::ScriptDown:
        return QStringLiteral("サーバー上の短縮スクリプトは正常動作していません.\r"
                              "①PHP設置URLの入力間違い.\r"
                              "②PHP未対応のサーバーを使用.\r"
                              "③PHPファイルが正常にアップロードされていない.\r"
                              "等の原因が考えられます。");
    // None has no message, so it falls through to the empty string below.
    case SettingsFault::None:
        break;
    }
    return {};
}

} // namespace shorten
