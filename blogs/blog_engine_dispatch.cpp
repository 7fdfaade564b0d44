/*
 * Maps each blog kind to its login and posting routines and runs them inside one error boundary. A
 * caption is first turned into a BlogKind. A caption with no kind, or a kind whose routine pointer
 * is null, fails without calling anything. Browser and text errors thrown by a routine become
 * false or "", so callers never see them; any other exception passes through.
 */
#include "blogs/blog_engine_dispatch.h"

#include "blogs/blog_269g_engine.h"
#include "blogs/blog_ameba_engine.h"
#include "blogs/blog_cocolog_engine.h"
#include "blogs/blog_engine_inactive.h"
#include "blogs/blog_fc2_engine.h"
#include "blogs/blog_jugem_engine.h"
#include "blogs/blog_livedoor_engine.h"
#include "blogs/blog_ninja_engine.h"
#include "blogs/blog_seesaa_engine.h"
#include "blogs/blog_yaplog_engine.h"
#include "platform/browser/browser_error.h"
#include "textutil/text_error.h"

BlogEngine BlogEngineFor(BlogKind kind) {
    switch (kind) {
    case BlogKind::FC2:
        return {&Edit_FC2, &Post_FC2};
    case BlogKind::Seesaa:
        return {&Edit_Seesaa, &Post_Seesaa};
    case BlogKind::LD1:
        return {&Edit_LD1, &Post_LD1};
    case BlogKind::WP3_6_1:
        return {&Edit_WP3_6_1, &Post_WP3_6_1};
    case BlogKind::MT5_2_7:
        return {&Edit_MT5_2_7, &Post_MT5_2_7};
    case BlogKind::AMEBLO:
        return {&Edit_AMEBLO, &Post_AMEBLO};
    case BlogKind::G269:
        return {&Edit_269g, &Post_269g};
    case BlogKind::COCOLOG:
        return {&Edit_COCOLOG, &Post_COCOLOG};
    case BlogKind::YAPLOG:
        return {&Edit_YAPLOG, &Post_YAPLOG};
    case BlogKind::JUGEM:
        return {&Edit_JUGEM, &Post_JUGEM};
    case BlogKind::NINJA:
        return {&Edit_NINJA, &Post_NINJA};
    }
    // A kind value outside the listed cases falls through the switch and gets the pair of null
    // pointers, which both runners reject.
    return {};
}

bool LoginByKind(const std::string& kind, BlogEngineContext& ctx) {
    const std::optional<BlogKind> found = BlogKindOf(kind);
    if (!found)
        return false;
    const BlogEngine engine = BlogEngineFor(*found);
    if (!engine.login)
        return false;
    // Only the two error types are caught here; the login's partial steps are not undone when one
    // is thrown.
    try {
        return engine.login(ctx);
    } catch (const platform::browser::BrowserError&) {
        return false;
    } catch (const TextError&) {
        return false;
    }
}

std::string PostByKind(const std::string& kind, BlogEngineContext& ctx, const std::string& Title,
                       const std::string& Body) {
    const std::optional<BlogKind> found = BlogKindOf(kind);
    if (!found)
        return {};
    const BlogEngine engine = BlogEngineFor(*found);
    if (!engine.post)
        return {};
    // A thrown error gives "", the same result as a post that returned no address.
    try {
        return engine.post(ctx, Title, Body);
    } catch (const platform::browser::BrowserError&) {
        return {};
    } catch (const TextError&) {
        return {};
    }
}
