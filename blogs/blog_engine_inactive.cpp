/*
 * Keeps the two retired kinds in the dispatch table: their logins fail at once, and their posts
 * only recreate the browser and return an empty address.
 */
#include "blogs/blog_engine_inactive.h"

#include "browsing/browser_routines.h"

bool Edit_WP3_6_1(BlogEngineContext&) {
    return false;
}

std::string Post_WP3_6_1(BlogEngineContext& ctx, const std::string&, const std::string&) {
    ctx.browser.ReCreateBrowser(false);
    return {};
}

bool Edit_MT5_2_7(BlogEngineContext&) {
    return false;
}

std::string Post_MT5_2_7(BlogEngineContext& ctx, const std::string&, const std::string&) {
    ctx.browser.ReCreateBrowser(false);
    return {};
}
