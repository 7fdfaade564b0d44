/*
 * Each Hold raises its kind's count while it lives, and SearchMayStart reads those counts together
 * with the shared client's waiting state.
 */
#include "browsing/window_activity.h"

#include "platform/net/http_client.h"

WindowActivity::Hold::Hold(WindowActivity& activity, Kind kind) : activity_(activity), kind_(kind) {
    ++activity_.count_[Index(kind_)];
}

WindowActivity::Hold::~Hold() {
    --activity_.count_[Index(kind_)];
}

bool WindowActivity::SearchMayStart(const platform::HttpClient& shared) const {
    return !Runs(Kind::Search) && !shared.waiting();
}
