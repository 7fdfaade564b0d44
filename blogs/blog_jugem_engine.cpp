#include "blogs/blog_jugem_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "platform/browser/browser_error.h"
#include "textutil/toolstd.h"

#include <optional>

namespace {

// "ログイン", "記事を投稿しました" and "指定なし" in Shift-JIS.
constexpr char kLoginButton[] = "\x83\x8d\x83\x4f\x83\x43\x83\x93";
constexpr char kPostedNotice[] = "\x8b\x4c\x8e\x96\x82\xf0\x93\x8a\x8d\x65\x82\xb5\x82\xdc\x82\xb5\x82\xbd";
constexpr char kNoCategory[] = "\x8e\x77\x92\xe8\x82\xc8\x82\xb5";
constexpr char kGatewayTimeOut[] = "504 Gateway Time-out";
constexpr char kEditorPath[] = "manage/?mode=write&view=simple";
constexpr char kListPath[] = "manage/?mode=entries";
constexpr int kFurtherLoginAttempts = 3;
constexpr int kPostPolls = 60;

// Logout of the blog and the portal, the portal's login form and its click: the page after the
// click, or nothing when a page failed. The stop request is looked at only when asked.
std::optional<std::string> LoginSequence(BlogEngineContext& ctx, bool testStop) {
    TBrowserRoutines& browser = ctx.browser;
    const std::string& portal = ctx.services.jugemPortal;
    if (!browser.WaitNavigate(BlogBase(ctx.row.blogUrl) + "manage/?mode=logout") ||
        !browser.WaitNavigate(portal + "/?mode=logout") || !browser.WaitNavigate(portal + "/"))
        return std::nullopt;
    WaitMs(1000);
    const std::optional<std::string> form = ReadSource(browser);
    if (!form || !Contains(*form, "name=\"login_form\"") || !OnSignInForm(browser, portal + "/"))
        return std::nullopt;
    browser.AutoInput("input", "text", "account_name", ctx.row.loginId);
    browser.AutoInput("input", "password", "password", ctx.row.password);
    if (!browser.WaitClick("input", "image", "", kLoginButton, 1))
        return std::nullopt;
    WaitMs(3000);
    if (testStop && ctx.Stopped())
        return std::nullopt;
    return ReadSource(browser);
}

// A further attempt: any failure of it, a browser error too, only ends the attempt.
std::optional<std::string> FurtherAttempt(BlogEngineContext& ctx) {
    try {
        return LoginSequence(ctx, false);
    } catch (const platform::browser::BrowserError&) {
        return std::nullopt;
    }
}

bool LoggedIn(const std::optional<std::string>& page) {
    return page && Contains(*page, "?mode=logout");
}

// The first login and up to three further attempts; the page of every attempt is looked at, the
// last one's too, so a login that succeeds on the last try counts.
bool LogIn(BlogEngineContext& ctx) {
    std::optional<std::string> page = LoginSequence(ctx, true);
    if (!page)
        return false;
    for (int attempt = 0; attempt < kFurtherLoginAttempts && !LoggedIn(page); ++attempt)
        page = FurtherAttempt(ctx);
    return LoggedIn(page);
}

// The entry list converted to Shift-JIS, or nothing when it cannot be opened or read.
std::optional<std::string> OpenList(BlogEngineContext& ctx) {
    if (!ctx.browser.WaitNavigate(BlogBase(ctx.row.blogUrl) + kListPath))
        return std::nullopt;
    ctx.browser.WaitRefresh();
    return ReadSourceAsSjis(ctx.browser, BlogCharset::EucJp);
}

// Polls the page after the post for one of the two notices; false on a stop, a page that cannot be
// read, or when neither shows.
bool AwaitPosted(BlogEngineContext& ctx) {
    return PollForPage(ctx, {.reads = kPostPolls,
                             .pauseMs = 5000,
                             .read = [&ctx] { return ReadSourceAsSjis(ctx.browser, BlogCharset::EucJp); },
                             .found =
                                 [](std::string_view page) {
                                     return Contains(page, kPostedNotice) || Contains(page, kGatewayTimeOut);
                                 }})
        .has_value();
}

} // namespace

std::string JugemCategoryId(std::string_view editor, std::string_view word) {
    const std::optional<std::string> option = FindCategoryOption(
        editor, {"<select name=\"category_id\"", "</select>", "<option"}, TrimmedOr(word, kNoCategory));
    return option ? OptionValue(*option) : "0";
}

ListedEntry JugemNewestEntryId(std::string_view list) {
    const std::size_t form = list.find("<form name=\"listform\"");
    if (form != std::string_view::npos)
        list.remove_prefix(form);
    return ListedUnlessEmpty(GetAfter(list, "<a href=\"./?mode=write&eid=", "&", "\""));
}

std::string JugemEntryBody(const JugemEntry& e) {
    const auto euc = [](const std::string& sjis) { return EncodeFormValue(sjis, BlogCharset::EucJp); };
    return UrlencodedBody({
        {"state", "1"},
        {"title", euc(CutTitle(e.title))},
        {"category_id", euc(e.categoryId)},
        {"theme_id", "0"},
        {"niconico_url", ""},
        {"niconico_size", "1"},
        {"description", euc(e.body)},
        {"niconico_url", ""},
        {"niconico_size", "1"},
        {"sequel", ""},
        {"set_date", "1"},
        {"year", PaddedDigits(e.when.tm_year + 1900, 4)},
        {"month", PaddedDigits(e.when.tm_mon + 1, 2)},
        {"day", PaddedDigits(e.when.tm_mday, 2)},
        {"hour", PaddedDigits(e.when.tm_hour, 2)},
        {"minute", PaddedDigits(e.when.tm_min, 2)},
        {"line_break", "0"},
        {"accept_cm", e.comments ? "1" : "0"},
        {"accept_tb", e.trackbacks ? "1" : "0"},
        {"ping_state", "1"},
        {"trackback_urls", ""},
        {"type", ""},
        {"mono_flg", "0"},
        {"display%5Bdesc_pos%5D", "up"},
    });
}

bool Edit_JUGEM(BlogEngineContext& ctx) {
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !LogIn(ctx))
        return false;
    return ctx.browser.WaitNavigate(BlogBase(ctx.row.blogUrl) + kListPath);
}

std::string Post_JUGEM(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !LogIn(ctx))
        return {};
    const std::optional<std::string> before = OpenList(ctx);
    if (!before)
        return {};
    const ListedEntry previousId = JugemNewestEntryId(*before);

    const std::string editorAddress = BlogBase(ctx.row.blogUrl) + kEditorPath;
    if (!browser.WaitNavigate(editorAddress))
        return {};
    const std::optional<std::string> editor = ReadSourceAsSjis(browser, BlogCharset::EucJp);
    if (!editor || !Contains(*editor, "action=\"./?mode=write&view=simple\""))
        return {};
    const JugemEntry entry{Title,
                           JugemCategoryId(*editor, ctx.categoryWord),
                           Body,
                           SwitchIsOn(ctx.row.comments),
                           SwitchIsOn(ctx.row.trackbacks),
                           ctx.Now()};
    // A time-out of the post's wait is left to the poll.
    if (InlineFormPost(browser, editorAddress, JugemEntryBody(entry)) == InlinePostEnd::NotStarted ||
        ctx.Stopped())
        return {};
    if (!AwaitPosted(ctx))
        return {};

    const std::optional<std::string> list = OpenList(ctx);
    if (!list)
        return {};
    const std::optional<std::string> entryId = NewEntryAfterPost(previousId, JugemNewestEntryId(*list));
    if (!entryId)
        return {};
    return BlogBase(ctx.row.blogUrl) + "?eid=" + *entryId;
}
