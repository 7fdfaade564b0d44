#pragma once

#include "search/search_stop_test.h"

namespace appdata {
struct ServiceSettings;
}
namespace platform {
class HttpClient;
}

// What a search works with: the main window's two HTTP clients (IdHTTP1 for result pages, IdHTTP2 for
// the per-hit checks), the service addresses, the stop test and chkAuto.
struct VideoSearchContext {
    platform::HttpClient& http1;
    platform::HttpClient& http2;
    const appdata::ServiceSettings& services;
    SearchStopTest stop;
    bool autoMode = false; // no "HTTPアクセスエラー" message in the automatic mode
    // Asked while a request waits for its answer: lets the window process its messages and tells
    // whether a stop was requested, which gives the request up. Empty: requests simply wait.
    SearchStopTest whileWaiting;
};
