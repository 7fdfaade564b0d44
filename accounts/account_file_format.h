#pragma once

#include "accounts/account_rows.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class SecretProtector;
}

// The account files ".\etc\bloglist.dat" and ".\etc\taccounts.dat": Shift-JIS, one row a line, CR LF,
// every field quoted with inner quotes doubled, the blog ID preceded by "=", secrets protected.

// One line of bloglist.dat without its line end; nothing when a secret cannot be protected.
std::optional<std::string> SiteRowToLine(const SiteRow& row, platform::SecretProtector& protector);
// The row a line of bloglist.dat gives; short or damaged lines give what can be read.
SiteRow SiteRowFromLine(std::string_view line, platform::SecretProtector& protector);

std::optional<std::string> TIDRowToLine(const TIDRow& row, platform::SecretProtector& protector);
TIDRow TIDRowFromLine(std::string_view line, platform::SecretProtector& protector);

// Field 10 of a blog line as the list holds it: "小" stays, everything else becomes "大".
std::string NormalVideoSize(std::string_view field);

// A missing file reads as an empty list.
std::vector<SiteRow> ReadSiteListFile(const std::filesystem::path& file,
                                      platform::SecretProtector& protector);
std::vector<TIDRow> ReadTwitterListFile(const std::filesystem::path& file,
                                        platform::SecretProtector& protector);

// Replaces the file through a temporary file; false (old file untouched) when a secret cannot be
// protected or the file cannot be written.
bool WriteSiteListFile(const std::filesystem::path& file, const std::vector<SiteRow>& rows,
                       platform::SecretProtector& protector);
bool WriteTwitterListFile(const std::filesystem::path& file, const std::vector<TIDRow>& rows,
                          platform::SecretProtector& protector);
