/*
 * Reads and writes the main window's keys of section CONFIG through IniFile, sending PHPPASS
 * through a SecretProtector in both directions. ReadMainSettings unprotects the stored password
 * and keeps the stored form aside when it cannot be read. WriteMainSettings writes every key in
 * order and lets StoredPhpPass decide what goes into PHPPASS. A round trip needs the same
 * protector and key for both calls.
 */
#include "mainwindow/main_settings.h"

#include "platform/ini_file.h"
#include "platform/secret_protector.h"

#include <optional>

namespace mainwindow {
namespace {

// The kept stored form wins only while PHPPASS is empty, so typing a new password replaces an
// unreadable one. Otherwise the result is whatever protect returns, where nothing means the value
// could not be protected.
std::optional<std::string> StoredPhpPass(const MainSettings& settings, platform::SecretProtector& protector) {
    if (settings.PHPPASS.empty() && !settings.unreadablePhpPass.empty())
        return settings.unreadablePhpPass;
    return protector.protect(settings.PHPPASS);
}

} // namespace

MainSettings ReadMainSettings(const platform::IniFile& ini, platform::SecretProtector& protector) {
    MainSettings s;
    s.IDINDEX = ini.ReadInteger(kConfigSection, "IDINDEX", 0);
    s.AUTO = ini.ReadBool(kConfigSection, "AUTO", false);
    s.SYOKAIID_MZ = ini.ReadString(kConfigSection, "SYOKAIID_MZ", "");
    s.SVNM = ini.ReadString(kConfigSection, "SVNM", "");
    s.PHPURL = ini.ReadString(kConfigSection, "PHPURL", "");
    // The raw text is read first so that it can be kept if unprotecting fails.
    const std::string storedPass = ini.ReadString(kConfigSection, "PHPPASS", "");
    platform::UnprotectedSecret pass = protector.unprotect(storedPass);
    s.PHPPASS = pass.value;
    // Only the Unreadable state keeps the stored text. Any other state leaves unreadablePhpPass
    // empty, so the next write protects PHPPASS afresh.
    if (pass.state == platform::SecretState::Unreadable)
        s.unreadablePhpPass = storedPass;
    s.TANURL = ini.ReadBool(kConfigSection, "TANURL", false);
    s.MV_Y_DESC = ini.ReadBool(kConfigSection, "MV_Y_DESC", false);
    s.FREERDM1 = ini.ReadBool(kConfigSection, "FREERDM1", false);
    s.FREERDM2 = ini.ReadBool(kConfigSection, "FREERDM2", false);
    return s;
}

bool WriteMainSettings(platform::IniFile& ini, const MainSettings& s, platform::SecretProtector& protector) {
    // Each write comes before "&& ok", so one failed key does not skip the later ones; ok ends
    // false if any write failed.
    bool ok = ini.WriteInteger(kConfigSection, "IDINDEX", s.IDINDEX);
    ok = ini.WriteBool(kConfigSection, "AUTO", s.AUTO) && ok;
    ok = ini.WriteString(kConfigSection, "SYOKAIID_MZ", s.SYOKAIID_MZ) && ok;
    ok = ini.WriteString(kConfigSection, "SVNM", s.SVNM) && ok;
    ok = ini.WriteString(kConfigSection, "PHPURL", s.PHPURL) && ok;
    // When nothing can be stored, PHPPASS is not written at all and the result is false, while the
    // remaining keys are still written.
    if (std::optional<std::string> pass = StoredPhpPass(s, protector))
        ok = ini.WriteString(kConfigSection, "PHPPASS", *pass) && ok;
    else
        ok = false;
    ok = ini.WriteBool(kConfigSection, "TANURL", s.TANURL) && ok;
    ok = ini.WriteBool(kConfigSection, "MV_Y_DESC", s.MV_Y_DESC) && ok;
    ok = ini.WriteBool(kConfigSection, "FREERDM1", s.FREERDM1) && ok;
    ok = ini.WriteBool(kConfigSection, "FREERDM2", s.FREERDM2) && ok;
    return ok;
}

} // namespace mainwindow
