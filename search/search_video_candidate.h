#pragma once

#include <string>
#include <vector>

// An item cut from an HTML result page, before the per-search tests (duplicates, checks, the limit).
struct VideoCandidate {
    std::string title;       // Shift-JIS
    std::string watchUrl;    // the hit's identity
    std::string videoId;     // never blank after trimming
    std::string description; // Shift-JIS, without line breaks
};

struct VideoListPage {
    std::vector<VideoCandidate> items; // in page order
    bool nextPage = false;             // the page links to the following one
};
