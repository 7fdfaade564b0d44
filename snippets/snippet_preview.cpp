#include "snippets/snippet_preview.h"

#include "appdata/text_lines.h"
#include "platform/atomic_file.h"

#include <system_error>

namespace snippets {

std::string PreviewPage(std::string_view memoText) {
    std::string page = "<html>\r\n<head>\r\n</head>\r\n<body>\r\n";
    for (const std::string& line : appdata::SplitLines(memoText))
        page += line + "<br />";
    page += "</body>\r\n</html>\r\n";
    return page;
}

bool WritePreviewPage(const std::filesystem::path& file, std::string_view page) {
    std::error_code error;
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    return !error && platform::WriteFileAtomically(file, page);
}

} // namespace snippets
