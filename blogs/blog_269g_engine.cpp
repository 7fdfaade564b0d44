/*
 * Drives the 269g blog service through the shared browser: the sign-in logs out, opens the sign-in
 * page, posts the credentials inline to the member host and lands on the new-article form.
 * Edit_269g stops after that sign-in on the article list. Post_269g recreates the browser, signs
 * in with stop checks, posts the article as an inline multipart form, waits, checks the finish
 * page and reads the new article's id from the list. Pages are read back converted to Shift-JIS
 * from UTF-8, and any failed step makes the caller return false or an empty string.
 */
#include "blogs/blog_269g_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

namespace {

constexpr char kFormPath[] = "/pages/my/blog/article/regist/input";
constexpr char kListPath[] = "/pages/my/blog/article/edit/list";
constexpr char kCategoryName[] = "name=\"article__category_id\"";

// Whether a post tests the stop flag after the sign-in pause (the login routine does not).
enum class StopTest { No, Yes };

// Logout, the sign-in page, the sign-in post and the new-article form of the row's blog: that form
// in Shift-JIS, or nothing when a page failed.
std::optional<std::string> SignIn(BlogEngineContext& ctx, StopTest stopTest) {
    TBrowserRoutines& browser = ctx.browser;
    const std::string& service = ctx.services.g269Service;
    // The service address itself, percent-encoded, is the return path; the sign-in address adds
    // the encoded home path after it.
    const std::string returnPath = G269ReturnPath(service);
    const std::string signIn = service + "/pages/login/auth?return_path=" + returnPath +
                               "%2Fpages%2Fmy%2Fhome%2F%3Fjustloggedin%3D1";
    // Logout, the top page and the sign-in page are opened in this order; the || chain stops at
    // the first one that fails.
    if (!browser.WaitNavigate(service + "/pages/logout?return_path=" + returnPath) ||
        !browser.WaitNavigate(service + "/") || !browser.WaitNavigate(signIn))
        return std::nullopt;
    const std::optional<std::string> signInPage = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    const std::string target = ctx.services.g269Member + "/pages/openid/auth";
    if (!signInPage || !SignInBodyMayGo(browser, signIn, target))
        return std::nullopt;
    // The return_to value is HTML-decoded because it is read from an attribute, and is encoded
    // again as a form value by G269SignInBody.
    const std::string returnTo = HtmlDecode(GetAfter(*signInPage, "name=\"return_to\" value=\"", "\""));
    const InlinePostEnd end =
        InlineFormPost(browser, target, G269SignInBody(ctx.row.loginId, ctx.row.password, returnTo));
    // Only a post that timed out or never started counts as a failure; any other end goes on to
    // the fixed pause.
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted)
        return std::nullopt;
    WaitMs(8000);
    if (stopTest == StopTest::Yes && ctx.Stopped())
        return std::nullopt;
    // The blog home is opened with goto set to the form path, and the page must hold the form
    // named myform to count as signed in.
    if (!browser.WaitNavigate(service + "/pages/my/blog/home/?blog_id=" + ctx.row.blogId +
                              "&goto=" + kFormPath))
        return std::nullopt;
    std::optional<std::string> form = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!form || form->find("name=\"myform\"") == std::string::npos)
        return std::nullopt;
    return form;
}

// The form's default category: the value after the first "value=" behind the category's name.
std::string DefaultCategoryId(std::string_view page) {
    // For value="12" the quoted branch gives 12; for value=12> the unquoted branch cuts at the
    // first space or '>' and also gives 12; without the name or a value= after it the result is
    // empty.
    const std::size_t name = page.find(kCategoryName);
    if (name == std::string_view::npos)
        return {};
    const std::string_view rest = page.substr(name);
    const std::size_t value = rest.find("value=");
    if (value == std::string_view::npos)
        return {};
    const std::string_view after = rest.substr(value + 6);
    if (!after.empty() && after.front() == '"')
        return GetAfter(after, "\"", "\"");
    return std::string(after.substr(0, after.find_first_of(" >")));
}

} // namespace

std::string G269ReturnPath(std::string_view address) {
    std::string path(address);
    path = ReplaceAll(path, ":", "%3A");
    path = ReplaceAll(path, "/", "%2F");
    path = ReplaceAll(path, "?", "%3F");
    return ReplaceAll(path, "=", "%3D");
}

std::string G269SignInBody(const std::string& loginId, const std::string& password,
                           const std::string& returnTo) {
    return UrlencodedBody({{"email", EncodeFormValue(loginId, BlogCharset::Utf8)},
                           {"password", EncodeFormValue(password, BlogCharset::Utf8)},
                           {"return_to", EncodeFormValue(returnTo, BlogCharset::Utf8)}});
}

std::string G269CategoryId(std::string_view page, std::string_view word) {
    const std::optional<std::string> option =
        FindCategoryOption(page, {"<select name=\"article__category_id\"", "</select>", "<option"}, word);
    if (!option)
        return DefaultCategoryId(page);
    return OptionValue(*option);
}

std::optional<std::string> G269NewestArticleId(std::string_view list) {
    // Walks the list line by line and returns at the first line holding both markers, so a later
    // line is never examined even when this line's id is empty.
    while (!list.empty()) {
        const std::size_t end = list.find('\n');
        const std::string_view line = list.substr(0, end);
        if (line.find("class=\"list-body\"") != std::string_view::npos &&
            line.find("input?id=") != std::string_view::npos) {
            return ListedUnlessEmpty(Trim(GetAfter(line, "input?id=", "\"")));
        }
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string G269ArticleAddress(std::string_view blogUrl, const std::string& id) {
    // BlogBase adds the closing "/" when missing, so a trimmed address ending in "/blog" and id 17
    // give an address ending in "/blog/article/17.html".
    return BlogBase(Trim(blogUrl)) + "article/" + id + ".html";
}

std::string G269ArticleBody(const G269Article& a) {
    // Text fields arrive in Shift-JIS and are converted to UTF-8; the flags, genre 210 and today's
    // date as expiry are sent as fixed strings, tm_year counting from 1900 and tm_mon from 0.
    auto utf8 = [](const std::string& sjis) { return SjisTo(sjis, BlogCharset::Utf8); };
    return MultipartBody(k269gBoundary, {
                                            {"article__blog_id", utf8(a.blogId)},
                                            {"img__blog_id", utf8(a.blogId)},
                                            {"article__disp_flag", "1"},
                                            {"article__category_id", utf8(a.categoryId)},
                                            {"article__subject", utf8(CutTitle(a.title))},
                                            {"article__body", utf8(a.body)},
                                            {"genre_key", "210"},
                                            {"article__body_more", ""},
                                            {"article__excerpt", ""},
                                            {"ping_url", ""},
                                            {"article__affiliate_link", "1"},
                                            {"article__topics", ""},
                                            {"article__createstamp", ""},
                                            {"posted_build", "1"},
                                            {"article__accept_comment", a.comments ? "1" : "0"},
                                            {"article__accept_tb", a.trackbacks ? "1" : "0"},
                                            {"article__convert_breaks", "1"},
                                            {"article__clickable_link", "1"},
                                            {"expire_year", std::to_string(a.today.tm_year + 1900)},
                                            {"expire_month", std::to_string(a.today.tm_mon + 1)},
                                            {"expire_day", std::to_string(a.today.tm_mday)},
                                            {"expire_hour", "0"},
                                            {"send_update_ping", "1"},
                                        });
}

bool Edit_269g(BlogEngineContext& ctx) {
    // The blog's own address must answer before any sign-in; here the sign-in runs without the
    // stop test.
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return false;
    if (!SignIn(ctx, StopTest::No))
        return false;
    return ctx.browser.WaitNavigate(ctx.services.g269Service + kListPath);
}

std::string Post_269g(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    // Each post starts from a recreated browser.
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return {};
    const std::optional<std::string> form = SignIn(ctx, StopTest::Yes);
    if (!form)
        return {};
    const std::string& service = ctx.services.g269Service;
    // The form is opened again at its direct path, while the category is still read from the page
    // that the sign-in returned.
    if (!browser.WaitNavigate(service + kFormPath))
        return {};
    const G269Article article{ctx.row.blogId,
                              G269CategoryId(*form, ctx.categoryWord),
                              Title,
                              Body,
                              SwitchIsOn(ctx.row.comments),
                              SwitchIsOn(ctx.row.trackbacks),
                              ctx.Now()};
    // The article goes to the form's path as an inline multipart post; the boundary passed here
    // must be the one that G269ArticleBody builds the body with.
    const InlinePostEnd end =
        InlineMultipartPost(browser, service + kFormPath, G269ArticleBody(article), k269gBoundary);
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted)
        return {};
    // Two pauses, 8 s then 10 s, each followed by a stop check, so a stop takes effect within one
    // pause.
    for (const std::uint32_t pause : {8000u, 10000u}) {
        WaitMs(pause);
        if (ctx.Stopped())
            return {};
    }
    const std::optional<std::string> finished = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    // The page after the pauses must hold "finishMessage"; otherwise the post counts as failed and
    // the result is empty.
    if (!finished || finished->find("\"finishMessage\"") == std::string::npos)
        return {};
    if (!browser.WaitNavigate(service + kListPath))
        return {};
    const std::optional<std::string> list = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!list)
        return {};
    // The id comes from the first matching line of the edit list, which is taken as the newest
    // article.
    const std::optional<std::string> id = G269NewestArticleId(*list);
    if (!id)
        return {};
    return G269ArticleAddress(ctx.row.blogUrl, *id);
}
