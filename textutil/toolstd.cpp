/*
 * Cuts fields and values out of scraped text and data lines. It also pauses while keeping the Qt
 * event loop running, and shifts local times to UTC. GetCsvField picks a quoted or plain reader
 * per field and advances a shared position past each comma. GetTagValue builds on GetAfter,
 * ValueAttribute and HtmlDecode.
 */
#include "textutil/toolstd.h"

#include "platform/clock.h"
#include "textutil/trim.h"

#include <QCoreApplication>

#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

namespace {

// Reads a quoted field whose opening quote is at pos; leaves pos on the comma that follows, or at the end.
std::string ReadQuotedField(std::string_view line, std::size_t& pos) {
    std::string field;
    ++pos;
    while (pos < line.size()) {
        const char c = line[pos];
        // Inside quotes, a doubled quote is one quote, and a quote before a comma or the line end
        // closes the field. Any other quote is kept, and with no closing quote the field runs to
        // the end. Worked example: "a""b",c gives a"b with pos on the comma.
        if (c != '"') {
            field.push_back(c);
            ++pos;
        } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field.push_back('"');
            pos += 2;
        } else if (pos + 1 == line.size() || line[pos + 1] == ',') {
            ++pos;
            break;
        } else {
            field.push_back('"');
            ++pos;
        }
    }
    return field;
}

std::string ReadPlainField(std::string_view line, std::size_t& pos) {
    // Plain fields end at the next comma and do not trim inner blanks.
    const std::size_t comma = line.find(',', pos);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    std::string field = ReplaceAll(line.substr(pos, end - pos), "\"\"", "\"");
    pos = end;
    return field;
}

// An empty or multi-byte stop never matches, so the defaults of GetAfter disable stops 2 and 3.
bool IsSingleByteStop(std::string_view stop, char byte) {
    return stop.size() == 1 && stop[0] == byte;
}

// The quoted form reads up to the closing quote. The unquoted form stops at a blank, or at the end
// of the tag text, which excludes ">".
std::string ValueAttribute(std::string_view tag, std::string_view name, std::string_view quotedName) {
    if (tag.find(quotedName) != std::string_view::npos) {
        return GetAfter(tag, quotedName, "\"");
    }
    return GetAfter(tag, name, " ", ">");
}

} // namespace

// The whole line is trimmed first, but each field is not. Worked example: line a,"b,c",d with N 2
// gives b,c. A trailing comma yields one more, empty field.
std::string GetCsvField(std::string_view Line, int N) {
    if (N < 1) {
        return {};
    }
    const std::string_view line = TrimBlankOrControl(Line);
    std::size_t pos = 0;
    for (int number = 1;; ++number) {
        // Quote pairs collapse once: in the quoted scan for a quoted field, afterwards for a plain one.
        std::string field =
            pos < line.size() && line[pos] == '"' ? ReadQuotedField(line, pos) : ReadPlainField(line, pos);
        if (number == N) {
            return field;
        }
        // The line ran out before field N, so there are fewer fields than asked for.
        if (pos >= line.size()) {
            return {};
        }
        ++pos; // the splitting comma
    }
}

std::string CsvQuoted(std::string_view field) {
    return "\"" + ReplaceAll(field, "\"", "\"\"") + "\"";
}

std::string GetTabField(std::string_view Line, int N) {
    if (N < 1) {
        return {};
    }
    std::size_t start = 0;
    // Each earlier field needs its own TAB; for example "a\tb" with N 3 gives "".
    for (int number = 1; number < N; ++number) {
        const std::size_t tab = Line.find('\t', start);
        if (tab == std::string_view::npos) {
            return {};
        }
        start = tab + 1;
    }
    const std::size_t end = Line.find('\t', start);
    return std::string(
        Line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// Worked example: Src "x=12;y", Marker "x=" and Stop1 ";" give "12".
std::string GetAfter(std::string_view Src, std::string_view Marker, std::string_view Stop1,
                     std::string_view Stop2, std::string_view Stop3) {
    if (Marker.empty()) {
        return {};
    }
    const std::size_t found = Src.find(Marker);
    if (found == std::string_view::npos) {
        return {};
    }
    const std::size_t start = found + Marker.size();
    std::size_t end = start;
    while (end < Src.size() && !IsSingleByteStop(Stop1, Src[end]) && !IsSingleByteStop(Stop2, Src[end]) &&
           !IsSingleByteStop(Stop3, Src[end])) {
        ++end;
    }
    return std::string(Src.substr(start, end - start));
}

std::string GetBetween(std::string_view Src, std::string_view StartMarker, std::string_view EndMarker) {
    if (StartMarker.empty() || EndMarker.empty()) {
        return {};
    }
    const std::size_t found = Src.find(StartMarker);
    if (found == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = Src.substr(found + StartMarker.size());
    // EndMarker is searched only after StartMarker, so an earlier EndMarker is ignored.
    const std::size_t end = rest.find(EndMarker);
    return end == std::string_view::npos ? std::string() : std::string(rest.substr(0, end));
}

std::string ReplaceAll(std::string_view Src, std::string_view Find, std::string_view Repl) {
    if (Find.empty()) {
        return std::string(Src);
    }
    std::string out;
    out.reserve(Src.size());
    std::size_t pos = 0;
    // Searching resumes in Src after each match, so Repl is never rescanned. For example, "aaa"
    // with Find "aa" gives Repl followed by "a".
    for (std::size_t found = Src.find(Find); found != std::string_view::npos; found = Src.find(Find, pos)) {
        out.append(Src.substr(pos, found - pos));
        out.append(Repl);
        pos = found + Find.size();
    }
    out.append(Src.substr(pos));
    return out;
}

std::string HtmlDecode(std::string_view S) {
    static constexpr std::string_view kEntities[][2] = {
        {"&lt;", "<"},    {"&gt;", ">"},     {"&amp;", "&"},    {"&apos;", "'"},
        {"&quot;", "\""}, {"&Aring;", "A*"}, {"&aring;", "a*"}, {"&nbsp;", ""},
    };
    std::string text(S);
    // "&amp;" is replaced after "&lt;", so "&amp;lt;" ends as "&lt;" rather than "<".
    for (const auto& entity : kEntities) {
        text = ReplaceAll(text, entity[0], entity[1]);
    }
    return text;
}

std::string GetTagValue(std::string_view Html, std::string_view Needle) {
    if (Needle.empty()) {
        return {};
    }
    const std::size_t found = Html.find(Needle);
    if (found == std::string_view::npos) {
        return {};
    }
    // The tag spans from the last "<" before Needle to the next ">" after it, or to the text's
    // ends. Upper-case VALUE= wins when present; otherwise lower case is used, and mixed case
    // finds nothing.
    const std::size_t open = Html.rfind('<', found);
    const std::size_t start = open == std::string_view::npos ? 0 : open + 1;
    const std::size_t close = Html.find('>', found + 1);
    const std::size_t end = close == std::string_view::npos ? Html.size() : close;
    const std::string_view tag = Html.substr(start, end - start);
    if (tag.find("VALUE=") != std::string_view::npos) {
        return HtmlDecode(ValueAttribute(tag, "VALUE=", "VALUE=\""));
    }
    return HtmlDecode(ValueAttribute(tag, "value=", "value=\""));
}

void WaitMs(std::uint32_t Ms) {
    const std::uint32_t start = platform::TickCount();
    do {
        // Events are pumped only when an application object exists, so the routine also works
        // without one. The 1 ms sleep keeps the loop from spinning.
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Unsigned subtraction keeps the elapsed time right when the counter wraps.
    } while (static_cast<std::uint32_t>(platform::TickCount() - start) <= Ms);
}

TDateTime LocalToUtc(TDateTime T) {
    const DateTimeFields fields = DecodeDateTime(T);
    std::tm local{};
    local.tm_year = fields.year - 1900;
    local.tm_mon = fields.month - 1;
    local.tm_mday = fields.day;
    local.tm_hour = fields.hour;
    local.tm_min = fields.minute;
    local.tm_sec = fields.second;
    // A value of -1 lets mktime decide whether daylight saving applies. The tm_wday sentinel is
    // set after the copy, and mktime overwrites it only on success.
    local.tm_isdst = -1;
    std::tm asUtc = local;
    local.tm_wday = -1;
    const std::time_t utcSeconds = std::mktime(&local);
    if (local.tm_wday < 0) {
        return T; // outside what the C library can convert
    }
    // timegm reads the same wall-clock fields as if they were UTC; the difference is the zone's offset.
    const std::time_t wallSeconds = timegm(&asUtc);
    // Milliseconds never enter the tm fields, but only the offset is subtracted, so T keeps its
    // fraction. Worked example: a zone 9 hours ahead gives 32400 seconds, and T drops by 0.375
    // days.
    return T - static_cast<double>(wallSeconds - utcSeconds) / 86400.0;
}
