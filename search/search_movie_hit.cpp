/*
 * Writes and reads the TAB-separated MovieHit lines that each hold one search hit.
 * BuildMovieHitLine writes the title, the embed HTML, an empty third field, the watch address, the
 * mobile address and the description. MovieHitField finds a field by counting tabs, and
 * HitListHasWatchUrl compares field 4 of each line.
 */
#include "search/search_movie_hit.h"

namespace {

void AppendField(std::string& line, std::string_view field) {
    for (char c : field)
        line += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
}

} // namespace

std::string BuildMovieHitLine(const MovieHitFields& hit) {
    std::string line;
    // The extra 5 is for the five tabs: one, then two around the empty field, then two more.
    line.reserve(hit.title.size() + hit.embed.size() + hit.watchUrl.size() + hit.mobileUrl.size() +
                 hit.description.size() + 5);
    AppendField(line, hit.title);
    line += '\t';
    AppendField(line, hit.embed);
    line += "\t\t";
    AppendField(line, hit.watchUrl);
    line += '\t';
    AppendField(line, hit.mobileUrl);
    line += '\t';
    AppendField(line, hit.description);
    return line;
}

std::string MovieHitField(std::string_view line, int n) {
    if (n < 1)
        return {};
    std::size_t start = 0;
    // The loop skips n-1 tabs; for n = 4 it passes the tabs after the title, the embed and the
    // empty field.
    for (int i = 1; i < n; ++i) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos)
            return {};
        start = tab + 1;
    }
    // For the last field, find returns npos, and npos minus start still reaches past the end, so
    // substr takes the rest of the line.
    return std::string(line.substr(start, line.find('\t', start) - start));
}

bool HitListHasWatchUrl(const std::vector<std::string>& hits, std::string_view watchUrl) {
    for (const std::string& line : hits) {
        if (MovieHitField(line, 4) == watchUrl)
            return true;
    }
    return false;
}
