/*
 * Small text helpers the blog engines share: switches and trimmed fallbacks, address and number
 * formatting, title cuts, conversions between Shift-JIS and the services' sets, and cuts out of
 * page text.
 */
#include "blogs/blog_engine_text.h"

#include "platform/codepage932.h"
#include "textutil/jconvert.h"
#include "textutil/jstrm.h"
#include "textutil/percent_encode.h"
#include "textutil/text_error.h"
#include "textutil/toolstd.h"
#include "textutil/utf8tosjis.h"

#include <cstdio>

// Uses Trim, while TrimmedOr uses TrimBlankOrControl, so the two may not treat the same characters
// alike.
bool SwitchIsOn(std::string_view text) {
    return !Trim(text).empty();
}

std::string TrimmedOr(std::string_view text, std::string_view fallback) {
    const std::string_view trimmed = TrimBlankOrControl(text);
    return std::string(trimmed.empty() ? fallback : trimmed);
}

std::string BlogBase(std::string_view blogUrl) {
    std::string base(blogUrl);
    // An empty address gives just "/".
    if (base.empty() || base.back() != '/')
        base += '/';
    return base;
}

bool Contains(std::string_view page, std::string_view marker) {
    return page.find(marker) != std::string_view::npos;
}

std::string PaddedDigits(int value, int width) {
    char text[16];
    // The * takes the width from the argument, so value 5 with width 2 gives "05"; a wider number
    // is not cut.
    std::snprintf(text, sizeof text, "%0*d", width, value);
    return text;
}

std::string CutTitle(std::string_view title, int chars) {
    return MBCopy(title, 1, chars);
}

std::optional<std::string> PageToSjis(std::string_view page, BlogCharset charset) {
    switch (charset) {
    case BlogCharset::ShiftJis:
        return std::string(page);
    // The EUC-JP conversion has no failure path here, so only UTF-8 input can give nothing.
    case BlogCharset::EucJp:
        return EucToSjis(page);
    case BlogCharset::Utf8:
        try {
            return Utf8ToSjis(page);
        } catch (const TextError&) {
            // A page that does not decode fails the step that reads it, not the whole run.
            return std::nullopt;
        }
    }
    // Only an out-of-range charset value gets here.
    return std::nullopt;
}

std::string SjisTo(std::string_view sjis, BlogCharset charset) {
    switch (charset) {
    case BlogCharset::ShiftJis:
        return std::string(sjis);
    case BlogCharset::EucJp:
        return SjisToEuc(sjis);
    case BlogCharset::Utf8:
        return platform::SjisToUtf8(sjis);
    }
    // An out-of-range charset value gets the text back unchanged.
    return std::string(sjis);
}

std::string EncodeFormValue(std::string_view sjis, BlogCharset charset) {
    // The conversion comes first, so the percent-encoding covers the target set's bytes.
    return PercentEncode(SjisTo(sjis, charset));
}

std::string OptionValue(std::string_view option) {
    return Trim(GetAfter(option, "value=\"", "\""));
}

std::string CutBlock(std::string_view S, std::string_view from, std::string_view endTag) {
    const std::size_t start = S.find(from);
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = S.substr(start);
    const std::size_t end = rest.find(endTag);
    if (end == std::string_view::npos)
        return std::string(rest);
    // end + 1 keeps the first character of endTag: S "<b>x</b>" with from "<b>" and endTag "</b>"
    // gives "<b>x<".
    return std::string(rest.substr(0, end + 1));
}
