#pragma once

#include "blogs/blog_engine_context.h"

#include <string>

// The kinds "WordPress ﾊﾞｰｼﾞｮﾝ3.6.1" and "MT ﾊﾞｰｼﾞｮﾝ5.2.7" are still read from older blog lists, but
// logging in does nothing and a post only renews the browser and fails.
bool Edit_WP3_6_1(BlogEngineContext& ctx);
std::string Post_WP3_6_1(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);
bool Edit_MT5_2_7(BlogEngineContext& ctx);
std::string Post_MT5_2_7(BlogEngineContext& ctx, const std::string& Title, const std::string& Body);
