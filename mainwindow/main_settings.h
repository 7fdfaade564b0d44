#pragma once

#include <string>

namespace platform {
class IniFile;
class SecretProtector;
} // namespace platform

namespace mainwindow {

inline constexpr char kConfigSection[] = "CONFIG";

// The main window's keys of section "CONFIG" of .\etc\config.ini, texts as Shift-JIS bytes.
struct MainSettings {
    int IDINDEX = 0;
    bool AUTO = false;
    std::string SYOKAIID_MZ;
    std::string SVNM;
    std::string PHPURL;
    std::string PHPPASS;
    bool TANURL = false;
    bool MV_Y_DESC = false;
    bool FREERDM1 = false;
    bool FREERDM2 = false;

    // The stored form of a PHPPASS that could not be unprotected (another user's key, a damaged value).
    // It is written back unchanged as long as PHPPASS stays empty, so a failed read destroys nothing.
    std::string unreadablePhpPass;
};

// Missing keys and values that are no integer give the defaults.
MainSettings ReadMainSettings(const platform::IniFile& ini, platform::SecretProtector& protector);

// Updates the main window's keys in place, in their order; keys of other sections and windows stay.
// PHPPASS is written protected; when it cannot be protected the stored value is left as it is rather
// than written in clear. False when a key could not be written.
bool WriteMainSettings(platform::IniFile& ini, const MainSettings& settings, platform::SecretProtector& protector);

} // namespace mainwindow
