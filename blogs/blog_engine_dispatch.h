#pragma once

#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_table.h"

#include <string>

// The pair of routines of one blog kind. A login routine returns true when every step succeeded; a
// posting routine returns the new entry's public address, or "" for a failed post.
struct BlogEngine {
    bool (*login)(BlogEngineContext& ctx) = nullptr;
    std::string (*post)(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) = nullptr;
};

// The routines of a kind.
BlogEngine BlogEngineFor(BlogKind kind);

// Looks the kind caption up in the BlogSyu table and runs the login routine of the matching row.
// False when no row matches or a step fails; a browser or text error counts as a failed step.
bool LoginByKind(const std::string& kind, BlogEngineContext& ctx);

// Looks the kind caption up and runs the posting routine of the matching row: the new entry's
// address, or "" when the post failed or no row matches (then nothing is touched).
std::string PostByKind(const std::string& kind, BlogEngineContext& ctx, const std::string& Title,
                       const std::string& Body);
