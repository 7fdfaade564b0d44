#pragma once

// Pages of the main window's PageControl2 besides the four video pages (1 YouTube to 4 niconico).
namespace run {

inline constexpr int kNewsPage = 0;
inline constexpr int kReportPage = 5;

} // namespace run
