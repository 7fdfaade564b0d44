/*
 * Drives a Cocolog session through the browser. Sign-in signs out, reads the portal's back and
 * csrf tokens, posts the sign-in form and opens the blog's management page. A post then opens the
 * editor, reads its hidden fields and category option, and posts the entry form to the admin host.
 * It then waits until the editor shows again and takes the permalink from the page. Pages are read
 * back as Shift-JIS, and each form value is turned from Shift-JIS into its UTF-8 form before it
 * goes into a body. A failed step ends the run with false or an empty address.
 */
#include "blogs/blog_cocolog_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

#include <algorithm>

namespace {

// "カテゴリーが選択されていません" in Shift-JIS.
constexpr char kNoCategory[] = "\x83\x4a\x83\x65\x83\x53\x83\x8a\x81\x5b\x82\xaa\x91\x49\x91\xf0\x82\xb3\x82"
                               "\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1";
constexpr char kPermalinkKey[] = "\"permalink\":";
constexpr std::uint32_t kSavePollPauseMs = 5000;

// Each value taken from the user or a page goes through here, so the body carries the UTF-8 form
// of Shift-JIS text; fixed ASCII values are written as they are.
std::string Encoded(const std::string& sjis) {
    return EncodeFormValue(sjis, BlogCharset::Utf8);
}

// The service's pages come as UTF-8 and are read back as Shift-JIS, so tag searches and markers
// such as kNoCategory can match them.
std::optional<std::string> ReadPage(TBrowserRoutines& browser) {
    return ReadSourceAsSjis(browser, BlogCharset::Utf8);
}

// Signs out, reads the portal's tokens, signs in and opens the blog's management page; false when a
// step failed (or, for the login routine, the run was stopped before the admin host is opened).
bool SignIn(BlogEngineContext& ctx, bool stopBeforeAdmin) {
    TBrowserRoutines& browser = ctx.browser;
    const appdata::ServiceSettings& hosts = ctx.services;
    const std::string signIn = hosts.cocologPortal + "/login/";
    // Signing out first makes the portal's login page start from no session; a failed navigation
    // ends sign-in before any token is read.
    if (!browser.WaitNavigate(hosts.cocologLogout) || !browser.WaitNavigate(signIn))
        return false;
    const std::optional<std::string> portal = ReadPage(browser);
    const std::string target = hosts.cocologSignIn + "/pub/login.cgi?service=cocologin";
    // The password is only sent when SignInBodyMayGo accepts the sign-in target for the address
    // the browser is on, and only after the portal page was read.
    if (!portal || !SignInBodyMayGo(browser, signIn, target))
        return false;
    // The back and csrf values are the portal's hidden inputs as GetTagValue finds them, passed on
    // in Shift-JIS and encoded in CocologSignInBody.
    const std::string body =
        CocologSignInBody(ctx.row.loginId, ctx.row.password, GetTagValue(*portal, "name=\"back\""),
                          GetTagValue(*portal, "name=\"csrf\""));
    if (!browser.WaitPost(target, body))
        return false;
    // Only the login routine checks the stop here; Post_COCOLOG passes false, so a stop at this
    // point does not end a post's sign-in.
    if (stopBeforeAdmin && ctx.Stopped())
        return false;
    return browser.WaitNavigate(hosts.cocologAdmin + "/t/app/weblog/manage?blog_id=" + ctx.row.blogId);
}

// The poll after saving: the page read last once the editor shows again; nothing when the run was
// stopped, a page could not be read or the editor did not show within the polls.
std::optional<std::string> WaitForEditorAgain(BlogEngineContext& ctx) {
    // With PagePoll's defaults, each look first pumps events and gives up on a stop, then pauses,
    // and an unreadable page ends the poll; the editor counts as shown when the page contains
    // "entry_form".
    return PollForPage(ctx, {.reads = kCocologSavePolls,
                             .pauseMs = kSavePollPauseMs,
                             .read = [&ctx] { return ReadPage(ctx.browser); },
                             .found = [](std::string_view page) { return Contains(page, "entry_form"); }});
}

// The JSON string that starts at text[0] (its opening quote), unescaped; nothing when it is not a
// string or holds an escape other than \" \\ and \/.
std::optional<std::string> JsonString(std::string_view text) {
    if (text.empty() || text.front() != '"')
        return std::nullopt;
    std::string value;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"')
            return value;
        if (c != '\\') {
            value += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, so the string is rejected.
        if (++i == text.size())
            return std::nullopt;
        const char escaped = text[i];
        if (escaped != '"' && escaped != '\\' && escaped != '/')
            return std::nullopt;
        value += escaped;
    }
    // Running off the end without a closing quote also gives nothing. Example: "a\/b" followed by
    // a closing quote gives a/b.
    return std::nullopt;
}

} // namespace

std::string CocologSignInBody(const std::string& loginId, const std::string& password,
                              const std::string& back, const std::string& csrf) {
    return UrlencodedBody({{"username", Encoded(loginId)},
                           {"password", Encoded(password)},
                           {"op", "login"},
                           {"back", Encoded(back)},
                           {"csrf", Encoded(csrf)}});
}

std::string CocologCategoryId(std::string_view page, std::string_view word) {
    // The list is the select of class "category". The word is trimmed, and an empty result is
    // replaced by kNoCategory, the label of the no-category option. The id is the value attribute
    // of the option found.
    const std::optional<std::string> option = FindCategoryOption(
        page, {"<select class=\"category\"", "</select>", "<option"}, TrimmedOr(word, kNoCategory));
    return option ? OptionValue(*option) : "0";
}

std::optional<std::string> CocologPermalink(std::string_view page) {
    const std::size_t key = page.find(kPermalinkKey);
    if (key == std::string_view::npos)
        return std::nullopt;
    // sizeof counts the terminating NUL, so subtracting one skips exactly the key. Whitespace
    // before the value is then dropped; min keeps remove_prefix in range when only whitespace is
    // left and find gives npos.
    std::string_view rest = page.substr(key + sizeof kPermalinkKey - 1);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t\r\n")));
    const std::optional<std::string> value = JsonString(rest);
    if (!value)
        return std::nullopt;
    const std::string address = Trim(*value);
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() && address.compare(0, scheme.size(), scheme) == 0)
            return address;
    }
    return std::nullopt;
}

std::string CocologEntryBody(const CocologEntry& e) {
    // Only the values taken from the entry are encoded; the title is cut by CutTitle first, and
    // the two switches become "1" or "0".
    return UrlencodedBody({
        {"author_id", Encoded(e.authorId)},
        {"blog_id", Encoded(e.blogId)},
        {"status_old", Encoded(e.statusOld)},
        {"__mode", "save_entry"},
        {"magic_token", Encoded(e.magicToken)},
        {"add_photo_id", Encoded(e.addPhotoId)},
        {"title", Encoded(CutTitle(e.title))},
        {"category_id", Encoded(e.categoryId)},
        {"text", Encoded(e.body)},
        {"text_height", "160"},
        {"text_more", ""},
        {"excerpt", ""},
        {"keywords", ""},
        {"status", "2"},
        {"created_on", ""},
        {"sticky_post", ""},
        {"sticky_post-backup", ""},
        {"allow_comments", e.comments ? "1" : "0"},
        {"convert_breaks", "1"},
        {"allow_pings", e.trackbacks ? "1" : "0"},
        {"to_ping_urls", ""},
    });
}

bool Edit_COCOLOG(BlogEngineContext& ctx) {
    // Login first checks over IdHTTP1 that the blog's address answers, then signs in and watches
    // the stop before the admin host, and ends on the entry list.
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !SignIn(ctx, true))
        return false;
    return ctx.browser.WaitNavigate(ctx.services.cocologAdmin +
                                    "/t/app/weblog/post?__mode=list_entries&blog_id=" + ctx.row.blogId);
}

std::string Post_COCOLOG(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    // Each post starts in a new browser before the address check and the sign-in.
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !SignIn(ctx, false))
        return {};
    if (!browser.WaitNavigate(ctx.services.cocologAdmin + "/t/app/weblog/post?blog_id=" + ctx.row.blogId))
        return {};
    const std::optional<std::string> editor = ReadPage(browser);
    // Without the entry_form form on the page, nothing is posted.
    if (!editor || editor->find("name=\"entry_form\"") == std::string::npos)
        return {};
    CocologEntry entry;
    // The category comes from the word typed in eCateWord; the hidden fields are copied in
    // Shift-JIS as the editor holds them.
    entry.categoryId = CocologCategoryId(*editor, ctx.categoryWord);
    entry.authorId = GetTagValue(*editor, "name=\"author_id\"");
    entry.blogId = GetTagValue(*editor, "name=\"blog_id\"");
    entry.statusOld = GetTagValue(*editor, "name=\"status_old\"");
    entry.magicToken = GetTagValue(*editor, "name=\"magic_token\"");
    entry.addPhotoId = GetTagValue(*editor, "name=\"add_photo_id\"");
    entry.title = Title;
    entry.body = Body;
    entry.comments = SwitchIsOn(ctx.row.comments);
    entry.trackbacks = SwitchIsOn(ctx.row.trackbacks);
    if (!browser.WaitPost(ctx.services.cocologAdmin + "/t/app/weblog/post", CocologEntryBody(entry)))
        return {};
    // The page the poll found is not used; the permalink is taken from a fresh read below.
    if (!WaitForEditorAgain(ctx))
        return {};
    const std::optional<std::string> saved = ReadPage(browser);
    if (!saved)
        return {};
    // A saved page without an http or https permalink gives "", the same result as a failed post.
    return CocologPermalink(*saved).value_or("");
}
