/*
 * Orders "&"-separated pairs for OAuth signing. The text is split into views, stable-sorted with
 * an ASCII case-folding comparison, and joined again with "&".
 */
#include "twitter/oauth_params.h"

#include <algorithm>
#include <vector>

namespace {

// Only ASCII A-Z is folded. Bytes above 0x7F compare as unsigned values, so they sort after every
// ASCII character.
unsigned char FoldCase(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldCase(x) < FoldCase(y); });
}

std::vector<std::string_view> SplitPairs(std::string_view params) {
    std::vector<std::string_view> pairs;
    if (params.empty())
        return pairs;
    // Each pair is a view into params, so params must outlive the vector. A doubled or trailing
    // "&" gives an empty pair, which sorts before every other pair; for example, "a&" comes back
    // as "&a".
    for (std::size_t start = 0;;) {
        const auto end = params.find('&', start);
        pairs.push_back(params.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return pairs;
        start = end + 1;
    }
}

} // namespace

std::string sort_param(std::string_view params) {
    auto pairs = SplitPairs(params);
    // The sort is stable, so pairs that are equal apart from case, such as "B=1" and "b=1", keep
    // their input order.
    std::stable_sort(pairs.begin(), pairs.end(), LessIgnoringCase);
    std::string joined;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0)
            joined += '&';
        joined += pairs[i];
    }
    return joined;
}
