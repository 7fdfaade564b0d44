#pragma once

#include <QString>

// Checks of what the user typed into the snippet editor and its pickers. Lengths are Shift-JIS bytes.
namespace snippets {

// Without blanks and control characters (U+0000 to U+0020) at both ends.
QString TrimBlanksAndControls(const QString& text);

// True when the text, Shift-JIS, is empty after trimming half-width and full-width blanks.
bool IsBlankZ(const QString& text);

// A link address is taken unless it is still the preset "http://" or shorter than 10 bytes.
bool IsLinkAddressAccepted(const QString& address);

// An image address needs 10 bytes after trimming and "http" in the text as typed.
bool IsImageAddressAccepted(const QString& address);

} // namespace snippets
