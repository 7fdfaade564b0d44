#pragma once

// The two programs every release holds, by their file names in the program folder, and the names of
// their single-instance locks.

namespace updater {

inline constexpr char kMainProgramFile[] = "Quorvel";
inline constexpr char kUpdaterFile[] = "Brevolt";
inline constexpr char kMainProgramInstance[] = "EX_Quorvel";
inline constexpr char kUpdaterInstance[] = "EX_Brevolt";

} // namespace updater
