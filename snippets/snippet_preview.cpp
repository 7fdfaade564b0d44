/*
 * Builds the preview HTML page from the memo text and writes it to disk. The page is plain byte
 * text with CR LF line ends, and writing first creates any missing parent folders.
 */
#include "snippets/snippet_preview.h"

#include "appdata/text_lines.h"
#include "platform/atomic_file.h"
#include "platform/private_folder.h"


namespace snippets {

std::string PreviewPage(std::string_view memoText) {
    std::string page = "<html>\r\n<head>\r\n</head>\r\n<body>\r\n";
    // An empty memo gives no lines, so the page is just the empty frame.
    for (const std::string& line : appdata::SplitLines(memoText))
        page += line + "<br />";
    page += "</body>\r\n</html>\r\n";
    return page;
}

bool WritePreviewPage(const std::filesystem::path& file, std::string_view page) {
    // A bare file name has no parent, so no folder is created. A failed folder creation skips the
    // write and returns false.
    return (!file.has_parent_path() || platform::CreatePrivateFolders(file.parent_path())) &&
           platform::WriteFileAtomically(file, page);
}

} // namespace snippets
