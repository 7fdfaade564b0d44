#include "blogs/blog_livedoor_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

namespace {

// "ログイン" and "この内容で投稿する" in Shift-JIS.
constexpr char kLoginButton[] = "\x83\x8d\x83\x4f\x83\x43\x83\x93";
constexpr char kSaveLabel[] = "\x82\xb1\x82\xcc\x93\xe0\x97\x65\x82\xc5\x93\x8a\x8d\x65\x82\xb7\x82\xe9";
// Marks the article table: ReadList waits for it, and LivedoorNewestArticle starts its link search
// there, so links above the table are never taken.
constexpr char kTable[] = "class=\"cmstable\"";
// Reloads of the list after the post; each reload runs its own ReadList poll of up to ten reads.
constexpr int kReadBackAttempts = 5;
constexpr int kTableReads = 10;

std::string ListAddress(const BlogEngineContext& ctx, const std::string& blogId) {
    return ctx.services.livedoorBlogAdmin + "/cms/article/?blog_id=" + blogId;
}

// Logout, the sign-in form and its click; the blog ID (the row's, else the one the page links to),
// or nothing when a page failed.
std::optional<std::string> SignIn(BlogEngineContext& ctx, std::string_view blogIdMarker) {
    TBrowserRoutines& browser = ctx.browser;
    if (!browser.WaitNavigate(ctx.services.livedoorBlogAdmin + "/cms/logout"))
        return std::nullopt;
    // The address carries the admin "/cms/" page as ".next". OnSignInForm must confirm the form is
    // shown before anything is typed into it.
    const std::string signIn = LivedoorSignInAddress(ctx.services);
    if (!browser.WaitNavigate(signIn) || !OnSignInForm(browser, signIn))
        return std::nullopt;
    browser.AutoInput("input", "text", "livedoor_id", ctx.row.loginId);
    browser.AutoInput("input", "password", "password", ctx.row.password);
    if (!browser.WaitClick("input", "image", "", kLoginButton, 1))
        return std::nullopt;
    const std::optional<std::string> page = ReadSourceAsSjis(browser, BlogCharset::EucJp);
    if (!page)
        return std::nullopt;
    // For example, with the marker followed by `abc">`, the page gives "abc"; that value is used
    // only when the row's blog ID is blank.
    return TrimmedOr(ctx.row.blogId, GetAfter(*page, blogIdMarker, "\""));
}

// The list of articles once its table shows: at most ten reads, three seconds apart.
std::optional<std::string> ReadList(BlogEngineContext& ctx) {
    // Gives nothing when the table never shows; before the post that only leaves no previous
    // article, but after it the post fails.
    return PollForPage(ctx, {.reads = kTableReads,
                             .pauseMs = 3000,
                             .pause = PagePoll::Pause::AfterEachMiss,
                             .watchStop = false,
                             .unreadableEnds = false,
                             .read = [&ctx] { return ReadSource(ctx.browser); },
                             .found = [](std::string_view page) { return Contains(page, kTable); }});
}

// The list's newest article without surrounding blanks; nothing when it shows none.
ListedEntry NewestArticleOf(std::string_view list) {
    // Trimmed before the emptiness check, so a link made only of blanks also counts as no article.
    return ListedUnlessEmpty(Trim(LivedoorNewestArticle(list).value_or("")));
}

} // namespace

std::string LivedoorSignInAddress(const appdata::ServiceSettings& services) {
    const std::string next =
        ReplaceAll(ReplaceAll(services.livedoorBlogAdmin + "/cms/", ":", "%3A"), "/", "%2F");
    return services.livedoorMember + "/login/?.next=" + next + "&.sv=blog";
}

std::string LivedoorCategoryId(std::string_view page, std::string_view word) {
    const std::optional<std::string> option =
        FindCategoryOption(page, {"<select name=\"category_id1\"", "</select>", "<option"}, word);
    if (!option)
        return {};
    // Only the first category select is searched. The option's value keeps its quotes, which are
    // stripped here; with no match the body sends an empty category.
    return ReplaceAll(OptionValue(*option), "\"", "");
}

ListedEntry LivedoorNewestArticle(std::string_view list) {
    const std::size_t table = list.find(kTable);
    if (table == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = list.substr(table);
    constexpr std::string_view kLink = "<a href=\"";
    // Each pass drops the text up to just past the link prefix, so the next find starts after the
    // link just read.
    for (std::size_t at = rest.find(kLink); at != std::string_view::npos; at = rest.find(kLink)) {
        rest.remove_prefix(at + kLink.size());
        const std::string_view link = rest.substr(0, rest.find('"'));
        if (link.find("/archives/") != std::string_view::npos)
            return GetAfter(link, "http://", "?");
    }
    return std::nullopt;
}

std::string LivedoorArticleBody(const LivedoorArticle& a) {
    // Only the text fields are converted from Shift-JIS to EUC-JP; fixed values and the two
    // switches go as they stand.
    auto euc = [](const std::string& sjis) { return SjisTo(sjis, BlogCharset::EucJp); };
    return MultipartBody(kLivedoorBoundary, {
                                                {"blog_id", a.blogId},
                                                {"reload", "0"},
                                                {"title", euc(CutTitle(a.title))},
                                                {"category_id1", euc(a.categoryId)},
                                                {"category_id2", ""},
                                                {"tag", ""},
                                                {"body", euc(a.body)},
                                                {"file", ""},
                                                {"rating", ""},
                                                {"rating_icon", "star"},
                                                {"trackback_ping_url", ""},
                                                {"advanced", "1"},
                                                {"body_more", ""},
                                                {"excerpt", ""},
                                                {"status", "1"},
                                                {"regist_datetime_YYYY", ""},
                                                {"regist_datetime_MM", ""},
                                                {"regist_datetime_DD", ""},
                                                {"regist_datetime_H", ""},
                                                {"regist_datetime_M", ""},
                                                {"format", "0"},
                                                {"allow_comment", a.comments ? "1" : "0"},
                                                {"allow_ping", a.trackbacks ? "1" : "0"},
                                                {".save", euc(kSaveLabel)},
                                            });
}

bool Edit_LD1(BlogEngineContext& ctx) {
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return false;
    // This marker is the list link on the page after sign-in; Post_LD1 looks for the add link
    // instead.
    const std::optional<std::string> blogId = SignIn(ctx, "<a href=\"/cms/article/?blog_id=");
    if (!blogId || !ctx.browser.WaitNavigate(ListAddress(ctx, *blogId)))
        return false;
    // Success means the list page could be read, not that it holds any article.
    return ReadSourceAsSjis(ctx.browser, BlogCharset::EucJp).has_value();
}

std::string Post_LD1(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return {};
    const std::optional<std::string> blogId = SignIn(ctx, "<a href=\"/cms/article/add?blog_id=");
    if (!blogId)
        return {};
    if (!browser.WaitNavigate(ctx.services.livedoorBlogAdmin + "/cms/article/add?blog_id=" + *blogId))
        return {};
    const std::optional<std::string> form = ReadSourceAsSjis(browser, BlogCharset::EucJp);
    // The ArticleForm check makes sure the add page really shows the form before its category
    // options are read.
    if (!form || form->find("name=\"ArticleForm\"") == std::string::npos)
        return {};
    // Positional: the order must follow BlogEntryText's members.
    LivedoorArticle article{*blogId,
                            Title,
                            LivedoorCategoryId(*form, ctx.categoryWord),
                            Body,
                            SwitchIsOn(ctx.row.comments),
                            SwitchIsOn(ctx.row.trackbacks)};
    const std::string list = ListAddress(ctx, *blogId);
    if (!browser.WaitNavigate(list))
        return {};
    const std::optional<std::string> before = ReadList(ctx);
    const ListedEntry previous = before ? NewestArticleOf(*before) : std::nullopt;

    const InlinePostEnd end =
        InlineMultipartPost(browser, ctx.services.livedoorBlogAdmin + "/cms/article/add",
                            LivedoorArticleBody(article), kLivedoorBoundary);
    // Any other end of the inline post goes on to the read-back, which alone decides whether the
    // article appeared.
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted)
        return {};
    // If a stop is asked for during this pause, the post ends without any read-back.
    WaitMs(3000);
    if (ctx.Stopped())
        return {};
    // Each pass reopens and refreshes the list, then compares its newest article with the one from
    // before the post. A failed navigation or unreadable list ends the whole post, not just the
    // pass.
    for (int attempt = 0; attempt < kReadBackAttempts; ++attempt) {
        if (!browser.WaitNavigate(list))
            return {};
        browser.WaitRefresh();
        const std::optional<std::string> page = ReadList(ctx);
        if (!page)
            return {};
        if (const std::optional<std::string> address = NewEntryAfterPost(previous, NewestArticleOf(*page)))
            return "http://" + *address;
    }
    // Five passes without a new article give an empty address.
    return {};
}
