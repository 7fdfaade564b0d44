#include "services/search_text.h"

#include "textutil/toolstd.h"

std::string WithoutLineBreaks(std::string_view s) {
    return ReplaceAll(ReplaceAll(ReplaceAll(s, "\r\n", ""), "\r", ""), "\n", "");
}

std::string TrimControls(std::string_view s) {
    const auto isControl = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!s.empty() && isControl(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isControl(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}
