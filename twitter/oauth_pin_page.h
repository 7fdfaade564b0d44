#pragma once

#include <string>
#include <string_view>

// The PIN on the page shown after "allow": the text after the first `"code-desc"><code>` (either case
// of the CODE tag) up to the next "<"; empty when the page has no such marker or an empty code.
std::string PinOfPage(std::string_view page);

// The value after "key=" up to the next "&" in a form-encoded token reply; empty when missing.
std::string TokenReplyValue(std::string_view reply, std::string_view key);
