/*
 * Signs in to Yaplog and saves an entry through posts made by the browser, with all text Shift-JIS
 * and URL-encoded. SignIn logs out, opens the secure sign-in page and checks SignInBodyMayGo. It
 * then posts the credentials to the SSO page. Post_YAPLOG opens the write page and copies its form
 * values through YaplogEditorFormOf. It picks the category id and posts YaplogEntryBody to the
 * save address. A reply with the done box counts as saved. The entry address is built from the
 * blog address and the entry id the write page held before saving. Edit_YAPLOG only signs in and
 * opens the entry list.
 */
#include "blogs/blog_yaplog_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

#include <optional>

namespace {

// "(カテゴリなし)" in Shift-JIS, with ASCII parentheses.
constexpr char kNoCategory[] = "(\x83\x4a\x83\x65\x83\x53\x83\x8a\x82\xc8\x82\xb5)";

std::string Encoded(const std::string& sjis) {
    return EncodeFormValue(sjis, BlogCharset::ShiftJis);
}

// Signs out and in on the secure side; false when a step failed.
bool SignIn(BlogEngineContext& ctx) {
    TBrowserRoutines& browser = ctx.browser;
    const appdata::ServiceSettings& hosts = ctx.services;
    const std::string signIn = hosts.yaplogSignIn + "/auth/LoginGeneral.blog";
    const std::string target = hosts.yaplogSignIn + "/auth/SsoAuth.blog";
    // Logout uses the main host, while the form and the credentials post use the sign-in host. A
    // false SignInBodyMayGo ends the sign-in before anything is posted.
    return browser.WaitNavigate(hosts.yaplog + "/auth/Logout.blog") && browser.WaitNavigate(signIn) &&
           SignInBodyMayGo(browser, signIn, target) &&
           browser.WaitPost(target, YaplogSignInBody(ctx.row.loginId, ctx.row.password));
}

} // namespace

std::string YaplogSignInBody(const std::string& loginId, const std::string& password) {
    // The button coordinate fields go as fixed values, and url is sent empty.
    return UrlencodedBody({{"uid", Encoded(loginId)},
                           {"pass", Encoded(password)},
                           {"btn_login.x", "125"},
                           {"btn_login.y", "22"},
                           {"url", ""}});
}

std::string YaplogCategoryId(std::string_view page, std::string_view word) {
    const std::optional<std::string> option = FindCategoryOption(
        page, {"name=\"user_category_id\"", "</select>", "<option"}, TrimmedOr(word, kNoCategory));
    return option ? OptionValue(*option) : "0";
}

std::string YaplogEntryAddress(const std::string& blogUrl, const std::string& entryId) {
    return BlogBase(blogUrl) + "archive/" + Trim(entryId);
}

YaplogEditorForm YaplogEditorFormOf(std::string_view page) {
    // Positional: the values must follow YaplogEditorForm's member order. Each one is read from
    // the tag carrying that quoted name.
    auto value = [page](const char* name) { return GetTagValue(page, "name=\"" + std::string(name) + "\""); };
    return {value("entry_id"),
            value("yaplog_category_1st"),
            value("yaplog_category_2nd"),
            value("yaplog_category_3rd"),
            value("entry_type"),
            value("show_datetime"),
            value("groupMemberId"),
            value("kind"),
            value("mm_parm"),
            value("csrfToken"),
            value("entry_flg"),
            value("org_public_flag")};
}

std::string YaplogEntryBody(const YaplogEditorForm& f, const YaplogEntry& e) {
    // The write page's own values, csrfToken included, are sent back encoded, together with the
    // entry's text and switches.
    return UrlencodedBody({
        {"entry_id", Encoded(f.entryId)},
        {"yaplog_category_1st", Encoded(f.category1st)},
        {"yaplog_category_2nd", Encoded(f.category2nd)},
        {"yaplog_category_3rd", Encoded(f.category3rd)},
        {"entry_type", Encoded(f.entryType)},
        {"show_datetime", Encoded(f.showDatetime)},
        {"groupMemberId", Encoded(f.groupMemberId)},
        {"kind", Encoded(f.kind)},
        {"comment_permit_flag", e.comments ? "1" : "0"},
        {"trackback_permit_flag", e.trackbacks ? "1" : "0"},
        {"mm_parm", Encoded(f.mmParm)},
        {"csrfToken", Encoded(f.csrfToken)},
        {"entry_flg", Encoded(f.entryFlg)},
        {"org_public_flag", Encoded(f.orgPublicFlag)},
        {"title", Encoded(CutTitle(e.title))},
        {"user_category_id", Encoded(e.categoryId)},
        {"body", Encoded(e.body)},
        {"extend", ""},
        {"excerpt", ""},
        {"html_flag", "on"},
        {"line_add_flag", "on"},
        {"tweet_setting_flg", "false"},
        {"tweet_result_flg", "false"},
        {"facebook_setting_flg", "false"},
        {"public_flag", "1"},
        {"limit_status", "1"},
        {"password", ""},
        {"draft_tbs", ""},
        {"x", "167"},
        {"y", "25"},
    });
}

bool Edit_YAPLOG(BlogEngineContext& ctx) {
    // Edit counts as done once the entry list opens after sign-in.
    return BlogAddressAnswers(ctx.http, ctx.row.blogUrl) && SignIn(ctx) &&
           ctx.browser.WaitNavigate(ctx.services.yaplog + "/core/ListEntry.blog");
}

std::string Post_YAPLOG(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !SignIn(ctx))
        return {};
    if (!browser.WaitNavigate(ctx.services.yaplog + "/core/WriteEntry.blog"))
        return {};
    // The write page is read without charset conversion. It must hold the save form's action
    // before its values are trusted.
    const std::optional<std::string> editor = ReadSource(browser);
    if (!editor || editor->find("action=\"/core/SaveEntry.blog\"") == std::string::npos)
        return {};
    const YaplogEditorForm form = YaplogEditorFormOf(*editor);
    // Without the id the new entry could not be found again, so nothing is published.
    if (Trim(form.entryId).empty())
        return {};
    YaplogEntry entry;
    entry.title = Title;
    entry.body = Body;
    // A blank category word gets the no-category option's id.
    entry.categoryId = YaplogCategoryId(*editor, ctx.categoryWord);
    entry.comments = SwitchIsOn(ctx.row.comments);
    entry.trackbacks = SwitchIsOn(ctx.row.trackbacks);
    if (!browser.WaitPost(ctx.services.yaplog + "/core/SaveEntry.blog", YaplogEntryBody(form, entry)))
        return {};
    const std::optional<std::string> saved = ReadSource(browser);
    // The done box is the only sign that the save worked, since nothing is read back afterwards;
    // without it the post gives "".
    if (!saved || saved->find("class=\"done_box\"") == std::string::npos)
        return {};
    // The id comes from the write page, not from the reply, and YaplogEntryAddress trims it.
    return YaplogEntryAddress(ctx.row.blogUrl, form.entryId);
}
