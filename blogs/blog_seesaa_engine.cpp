/*
 * Posts an article to Seesaa only through the browser's forms, with no request body built here.
 * SignIn logs out, signs in and opens the switch page, which makes the row's blog current and
 * shows the new-article form. Post_Seesaa records the first article of the edit list and fills the
 * form through FillArticle. It clicks save and waits in AwaitSaved. It then reads the list again
 * and accepts its first article by title and by NewEntryAfterPost. The public address is taken
 * from that article's edit page. ctx.Step records rising, non-consecutive progress codes
 * throughout; Edit_Seesaa only signs in and opens the list.
 */
#include "blogs/blog_seesaa_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/jstrm.h"
#include "textutil/toolstd.h"

namespace {

// "サインイン" and "保存" in Shift-JIS.
constexpr char kSignInButton[] = "\x83\x54\x83\x43\x83\x93\x83\x43\x83\x93";
constexpr char kSaveButton[] = "\x95\xdb\x91\xb6";
// The edit list: it is read once before the post and once after it.
constexpr char kListPath[] = "/cms/article/edit/list";
// Reads of the page for the save notice, five seconds apart, after a first five-second wait.
constexpr int kSavePasses = 6;

std::string SwitchAddress(const BlogEngineContext& ctx) {
    // Post_Seesaa opens this again after each list read, to return to the new-article form.
    return ctx.services.seesaaBlog + "/cms/home/switch?blog_id=" + ctx.row.blogId +
           "&goto=/cms/article/regist/input";
}

// The first line of the page holding the marker; "" when none does.
std::string_view FirstLineWith(std::string_view page, std::string_view marker) {
    const std::size_t at = page.find(marker);
    if (at == std::string_view::npos)
        return {};
    const std::size_t start = page.rfind('\n', at);
    const std::size_t from = start == std::string_view::npos ? 0 : start + 1;
    // When the marker's line is the last, find gives npos and substr takes the rest of the page.
    // Example: in "a\nx M y\nb" with marker "M", from is 2 and the result is "x M y".
    return page.substr(from, page.find('\n', at) - from);
}

// Logout, the sign-in form and its click, then the new-article form of the row's blog.
bool SignIn(BlogEngineContext& ctx) {
    TBrowserRoutines& browser = ctx.browser;
    ctx.Step("3");
    if (!browser.WaitNavigate(ctx.services.seesaaBlog + "/pages/logout"))
        return false;
    ctx.Step("4");
    if (!browser.WaitNavigate(ctx.services.seesaaBlog + "/cms/") ||
        !OnSignInForm(browser, ctx.services.seesaaBlog + "/cms/"))
        return false;
    ctx.Step("5");
    browser.AutoInput("input", "text", "email", ctx.row.loginId);
    ctx.Step("6");
    browser.AutoInput("input", "password", "password", ctx.row.password);
    ctx.Step("7");
    // Only a submit input with the sign-in label is clicked; the fields were filled by name just
    // above.
    if (!browser.WaitClick("input", "submit", "", kSignInButton, 1))
        return false;
    ctx.Step("8");
    return browser.WaitNavigate(SwitchAddress(ctx));
}

void FillArticle(BlogEngineContext& ctx, const std::string& Title, const std::string& Body,
                 const std::string& category) {
    TBrowserRoutines& browser = ctx.browser;
    const bool comments = SwitchIsOn(ctx.row.comments);
    const bool trackbacks = SwitchIsOn(ctx.row.trackbacks);
    browser.AutoTextarea("textarea", "article__subject", CutTitle(Title));
    ctx.Step("16");
    browser.AutoSelect("select", "article__category_id", category, false);
    ctx.Step("17");
    // Both spellings of the break tag are removed, while the newlines stay. For example, "a<br
    // />\nb" is typed as "a\nb".
    const std::string body = ReplaceAll(ReplaceAll(Body, "<br />", ""), "<br>", "");
    ctx.Step("18");
    browser.AutoTextarea("textarea", "article__body", body);
    ctx.Step("19");
    // The section with the comment and trackback radios is opened by its trigger only when
    // checkSeesaaCtTb returns false, before those radios are set.
    if (!browser.checkSeesaaCtTb())
        browser.WaitClickA("div", "showHideTrigger rssht", true);
    ctx.Step("20");
    // The id ending "-1" is clicked when the row's switch is on, and "-0" when it is off.
    browser.radioclick("input", "radio", "article__accept_comment",
                       comments ? "article__accept_comment-1" : "article__accept_comment-0");
    ctx.Step("23");
    browser.radioclick("input", "radio", "article__accept_tb",
                       trackbacks ? "article__accept_tb-1" : "article__accept_tb-0");
    ctx.Step("26");
    browser.radioclick("input", "radio", "article__convert_breaks", "article__convert_breaks-1");
    ctx.Step("27");
}

// After the save click: the save notice, looked for in up to six passes; false on a stop or a page that
// cannot be read. A save that is not confirmed is left to the read-back.
bool AwaitSaved(BlogEngineContext& ctx) {
    WaitMs(5000);
    ctx.Step("29");
    const PollResult poll = PollPage(
        ctx, {.reads = kSavePasses,
              .pauseMs = 5000,
              .pause = PagePoll::Pause::AfterEachMiss,
              .read = [&ctx] { return ReadSourceAsSjis(ctx.browser, BlogCharset::Utf8); },
              .found = [](std::string_view page) { return Contains(page, "<div class=\"main_finished"); }});
    // Each end logs its own step code: 32 for an unreadable page, 34 for a found notice, 37 after
    // all passes miss.
    switch (poll.end) {
    case PollEnd::Stopped:
        return false;
    case PollEnd::Unreadable:
        ctx.Step("32");
        return false;
    case PollEnd::Found:
        ctx.Step("34");
        return true;
    case PollEnd::NotFound:
        break;
    }
    ctx.Step("37");
    return true;
}

std::optional<std::string> OpenList(BlogEngineContext& ctx) {
    if (!ctx.browser.WaitNavigate(ctx.services.seesaaBlog + kListPath))
        return std::nullopt;
    return ReadSourceAsSjis(ctx.browser, BlogCharset::Utf8);
}

} // namespace

std::string SeesaaCategoryId(std::string_view page, std::string_view word) {
    const CategoryListMarkers markers{"name=\"article__category_id\"", "</select>", "<option"};
    // The default is the first option inside this block, so options of other selects are never
    // taken. Quotes are stripped from the default and from a matched option alike.
    const std::string block = CutBlock(page, markers.list, markers.endTag);
    std::string id = OptionValue(block);
    if (const std::optional<std::string> option = FindCategoryOption(page, markers, word))
        id = OptionValue(*option);
    return ReplaceAll(id, "\"", "");
}

ListedEntry SeesaaFirstArticle(std::string_view list) {
    // Both this and SeesaaListedArticle look only at the first line of the page with that class.
    const std::string_view line = FirstLineWith(list, "class=\"wordlimit\"");
    // For example, `<a href="input?id=42"` gives "42"; a line without that link gives nothing.
    return ListedUnlessEmpty(Trim(GetBetween(line, "<a href=\"input?id=", "\"")));
}

ListedEntry SeesaaListedArticle(std::string_view list, std::string_view title) {
    const std::string_view line = FirstLineWith(list, "class=\"wordlimit\"");
    // The list writes titles with entities; the posted title is plain text.
    const std::string listed = Trim(HtmlDecode(GetBetween(line, " title=\"", "\"")));
    if (listed.empty())
        return std::nullopt;
    // Both titles are trimmed and cut to ten characters before comparing. For example, the posted
    // "Hello World Again" matches a listed "Hello Worl…".
    const std::string key = Trim(MBCopy(Trim(title), 1, 10));
    if (key != Trim(MBCopy(listed, 1, 10)))
        return std::nullopt;
    return SeesaaFirstArticle(list);
}

std::string SeesaaViewAddress(std::string_view page) {
    const std::string_view line = FirstLineWith(page, "class=\"link_viewarticle\"");
    const std::string link = Trim(GetAfter(line, "<a href=\"", "\""));
    return Trim(link.substr(0, link.find('?')));
}

bool Edit_Seesaa(BlogEngineContext& ctx) {
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return false;
    return SignIn(ctx) && ctx.browser.WaitNavigate(ctx.services.seesaaBlog + kListPath);
}

std::string Post_Seesaa(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    ctx.Step("1");
    ctx.Step("2");
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !SignIn(ctx))
        return {};
    // The article listed first before this post, so that an older article is never taken for the new one.
    const std::optional<std::string> before = OpenList(ctx);
    // The switch page is reopened after the list, so the page read next is the new-article form.
    if (!before || !browser.WaitNavigate(SwitchAddress(ctx)))
        return {};
    const ListedEntry previous = SeesaaFirstArticle(*before);
    ctx.Step("9");
    const std::optional<std::string> form = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    ctx.Step("11");
    // The subject field proves the form is shown before its category options are read.
    if (!form || form->find("name=\"article__subject\"") == std::string::npos)
        return {};
    ctx.Step("12");
    const std::string category = SeesaaCategoryId(*form, ctx.categoryWord);
    ctx.Step("13");
    FillArticle(ctx, Title, Body, category);
    if (!browser.WaitClick("input", "submit", "", kSaveButton, 1)) {
        ctx.Step("28");
        return {};
    }
    if (!AwaitSaved(ctx))
        return {};
    ctx.Step("38");
    WaitMs(3000);
    ctx.Step("39");
    if (!browser.WaitNavigate(SwitchAddress(ctx)))
        return {};
    const std::optional<std::string> list = OpenList(ctx);
    ctx.Step("45");
    if (!list)
        return {};
    // Two conditions must hold: the first listed article's title begins like the posted one, and
    // NewEntryAfterPost accepts it against the article recorded before the post.
    const std::optional<std::string> id = NewEntryAfterPost(previous, SeesaaListedArticle(*list, Title));
    ctx.Step("47");
    if (!id)
        return {};
    ctx.Step("48");
    if (!browser.WaitNavigate(ctx.services.seesaaBlog + "/cms/article/edit/input?id=" + *id))
        return {};
    const std::optional<std::string> edit = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!edit)
        return {};
    const std::string address = SeesaaViewAddress(*edit);
    // Step 54 marks an edit page with no public link and 46 one with it. The address is returned
    // as it stands, even when empty.
    ctx.Step(address.empty() ? "54" : "46");
    return address;
}
