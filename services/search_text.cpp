/*
 * Strips line breaks for the result-page readers; CR LF pairs are removed first.
 */
#include "services/search_text.h"

#include "textutil/toolstd.h"

std::string WithoutLineBreaks(std::string_view s) {
    return ReplaceAll(ReplaceAll(ReplaceAll(s, "\r\n", ""), "\r", ""), "\n", "");
}

