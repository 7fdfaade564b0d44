#pragma once

#include <QString>

#include <functional>
#include <string>

namespace shorten {

// The script settings of the hidden server page, as Shift-JIS text.
struct Settings {
    std::string serverName;
    std::string phpUrl;
    std::string phpPass;
};

enum class SettingsFault { None, ServerName, PhpUrl, PhpPass, ScriptDown };

// Answers whether the script in a folder runs (the health check).
using ScriptCheck = std::function<bool(const std::string& folderUrl)>;

// The first fault in this order: server name empty after TrimZ, script address without "http",
// password empty after trimming blanks and control characters, and only then the health check of the
// address trimmed of blanks and control characters answering false.
SettingsFault FirstSettingsFault(const Settings& settings, const ScriptCheck& scriptRuns);

// The message of a fault; ScriptDown has five lines separated by a single carriage return.
QString SettingsFaultMessage(SettingsFault fault);

} // namespace shorten
