/*
 * Runs libcurl's global initialisation exactly once per process, even when several threads call
 * EnsureCurlInitialized at the same time.
 */
#include "platform/curl_global.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace platform
