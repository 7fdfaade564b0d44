#pragma once

#include "search/search_view.h"

// bGetMv_YClick ... bGetMv_NClick: with an empty keyword box, the message, and outside a run the site's
// page to the front and the focus in the box; otherwise the site's button is disabled while GetMv runs, and the search
// holds the window's search activity. A click inside another search, or while a run's request on
// IdHTTP1 waits, does nothing. A click while a run or a login holds the browser searches but leaves
// the browser where it is.
void bGetMvClick(const SearchView& view, VideoSite site);

// The same click fired by the automatic mode, whose run holds the browser itself.
void bGetMvClickByRun(const SearchView& view, VideoSite site);

// GetMv_Y ... GetMv_N: clears the site's hit list and combo, searches, fills both in the same order,
// and, when showHit is set, shows the first hit in the browser without re-creating it.
void GetMv(const SearchView& view, VideoSite site, bool showHit);

// cboMv_YChange ... cboMv_NChange: shows the picked hit's watch page in a re-created browser.
void cboMvChange(const SearchView& view, VideoSite site);

// Connects the four search buttons and the four hit combos (a pick by the user) to the handlers above.
void ConnectVideoSearches(const SearchView& view);
