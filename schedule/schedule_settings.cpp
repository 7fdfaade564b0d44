/*
 * Reads and writes the scheduler's keys in one INI section. Each read passes the matching value of
 * a default-built SchedulerSettings as its default, and the interval is checked against the table
 * both on reading and on writing.
 */
#include "schedule/schedule_settings.h"

#include "platform/ini_file.h"

namespace schedule {
namespace {

constexpr std::string_view kSection = "CONFIG";

} // namespace

SchedulerSettings ReadSchedulerSettings(const platform::IniFile& ini) {
    const SchedulerSettings defaults;
    SchedulerSettings s;
    // An index outside the table, such as 9 or -1, reads as 2, the default interval.
    s.interval = ValidInterval(ini.ReadInteger(kSection, "INTERVAL", defaults.interval));
    s.skipNight = ini.ReadBool(kSection, "SKIPNIGHT", defaults.skipNight);
    s.sites.youtube = ini.ReadBool(kSection, "CHKSEL_Y", defaults.sites.youtube);
    s.sites.dailymotion = ini.ReadBool(kSection, "CHKSEL_D", defaults.sites.dailymotion);
    s.sites.fc2 = ini.ReadBool(kSection, "CHKSEL_F", defaults.sites.fc2);
    s.sites.niconico = ini.ReadBool(kSection, "CHKSEL_N", defaults.sites.niconico);
    return s;
}

bool WriteSchedulerSettings(platform::IniFile& ini, const SchedulerSettings& s) {
    // The && chain stops at the first failed write, so the keys after it are left unwritten.
    return ini.WriteInteger(kSection, "INTERVAL", ValidInterval(s.interval)) &&
           ini.WriteBool(kSection, "SKIPNIGHT", s.skipNight) &&
           ini.WriteBool(kSection, "CHKSEL_Y", s.sites.youtube) &&
           ini.WriteBool(kSection, "CHKSEL_D", s.sites.dailymotion) &&
           ini.WriteBool(kSection, "CHKSEL_F", s.sites.fc2) &&
           ini.WriteBool(kSection, "CHKSEL_N", s.sites.niconico);
}

} // namespace schedule
