#pragma once

#include "textutil/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

// Field, page-cutting, pause and time routines. Texts are bytes, positions and fields 1-based; every
// "not found" case gives the empty text, and no routine throws for any text.

// Field N of a comma-separated line as the system's writers produce it (quoted fields, quotes doubled).
std::string GetCsvField(std::string_view Line, int N);
// The text as one field of such a line: in quotes, its own quotes doubled.
std::string CsvQuoted(std::string_view field);
// Field N of a TAB-separated line; no quoting, no trimming.
std::string GetTabField(std::string_view Line, int N);

// The text after the first Marker up to the first of the stop bytes (a stop takes part only when it
// is exactly one byte long), or to the end of Src.
std::string GetAfter(std::string_view Src, std::string_view Marker, std::string_view Stop1,
                     std::string_view Stop2 = {}, std::string_view Stop3 = {});
// The text between the first StartMarker and the next EndMarker; "" when either is missing.
std::string GetBetween(std::string_view Src, std::string_view StartMarker, std::string_view EndMarker);
// Every occurrence of Find replaced by Repl, left to right, without overlap; an empty Find changes nothing.
std::string ReplaceAll(std::string_view Src, std::string_view Find, std::string_view Repl);
// The eight named entities &lt; &gt; &amp; &apos; &quot; &Aring; &aring; &nbsp; replaced in that order.
std::string HtmlDecode(std::string_view S);
// The decoded value attribute of the tag that contains Needle.
std::string GetTagValue(std::string_view Html, std::string_view Needle);

// Returns after Ms program milliseconds (see platform/clock.h), processing the application's events
// all the while; the first round always runs, so WaitMs(0) still processes pending events once.
void WaitMs(std::uint32_t Ms);

// Local time T (the process's time zone) converted to UTC.
TDateTime LocalToUtc(TDateTime T);
