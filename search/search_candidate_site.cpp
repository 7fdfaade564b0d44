/*
 * Turns one parsed result page into hit lines: items are taken in page order until the hit list
 * reaches the limit or the item stop test asks to stop, and items whose watch address is already
 * listed, or that the site refuses, are skipped.
 */
#include "search/search_candidate_site.h"

#include "search/search_movie_hit.h"

SearchSite::PageRead CandidateSite::extract(const std::string& page, int pageNumber,
                                            std::vector<std::string>& hits) const {
    const VideoListPage parsed = parse(page, pageNumber);
    for (const VideoCandidate& candidate : parsed.items) {
        if (hits.size() >= limit_ || (itemStop_ && itemStop_()))
            break;
        if (HitListHasWatchUrl(hits, candidate.watchUrl) || !accepts(candidate))
            continue;
        hits.push_back(BuildMovieHitLine(
            {candidate.title, embed(candidate), candidate.watchUrl, "", candidate.description}));
    }
    // The page counts as read even when the limit or the stop test ended the loop early; whether
    // another page follows comes from the parser.
    return {true, parsed.nextPage};
}
