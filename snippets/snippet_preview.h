#pragma once

#include "appdata/program_files.h"

#include <filesystem>
#include <string>
#include <string_view>

// The snippet editor's preview page .\preview\index.html.
namespace snippets {

inline const std::filesystem::path& kPreviewFile = appdata::files::kPreviewPage;

// The page frame around the memo's lines (Shift-JIS text, any line ends), each line followed by
// "<br />"; CR LF line ends and a final line break.
std::string PreviewPage(std::string_view memoText);

// Creates the folder when missing and replaces the file; false when it could not be written.
bool WritePreviewPage(const std::filesystem::path& file, std::string_view page);

} // namespace snippets
