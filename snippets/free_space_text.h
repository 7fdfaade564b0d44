#pragma once

#include <string>
#include <string_view>

// The two free-space texts between their memo and .\etc\free1.dat / free2.dat (Shift-JIS bytes).
namespace snippets {

// The file content of a memo's text: every line followed by CR LF, the last one too; a line break at
// the very end starts no further line, so that a text saved and loaded again stays the same.
std::string FreeTextToFile(std::string_view memoText);

// The memo's text of a file: the whole content, its line ends (CR LF, CR or LF) as the memo's "\n".
// NUL bytes are left out: no character holds one, and a tail of them that a crash left, however long,
// would otherwise fill the memo and be saved back.
std::string FreeTextFromFile(std::string_view fileContent);

} // namespace snippets
