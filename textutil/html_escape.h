#pragma once

#include <string>
#include <string_view>

// Scraped text put into the entry's HTML. Shift-JIS is safe byte by byte: the escaped bytes are all below the
// trail-byte range.

// Text put into HTML as text: "&", "<" and ">" escaped, so scraped text cannot add markup.
std::string EscapeHtmlText(std::string_view text);

// A value put between the double quotes of an attribute, or into the text of the player code. Written with
// numeric references, which the entity decoding of the entry body leaves alone, so they reach the blog as
// escapes.
std::string EscapeHtmlAttribute(std::string_view value);

// A value read from a page's HTML (entities and all) and written into an attribute.
std::string ReescapeHtmlAttribute(std::string_view pageValue);
