#include "platform/net/curl_global.h"

#include <curl/curl.h>
#include <openssl/ssl.h>

#include <mutex>

namespace platform {

void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The program reports curl's own error names, never OpenSSL's texts; declining them before curl
        // starts OpenSSL keeps their tables, about a megabyte, out of memory.
        OPENSSL_init_ssl(OPENSSL_INIT_NO_LOAD_SSL_STRINGS | OPENSSL_INIT_NO_LOAD_CRYPTO_STRINGS, nullptr);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

} // namespace platform
