/*
 * Posts to Ameba blogs through the shared browser. The login logs out, fills the portal's login
 * form, clicks its submit image and opens a target page on the admin host, and is repeated while
 * that page lacks a marker. Edit_AMEBLO only logs in to the entry list; Post_AMEBLO logs in to the
 * entry form, reads its hidden values into an AmebaEntry, notes the newest listed entry, posts the
 * urlencoded entry and reads the list again. The address of the newest entry after the post is
 * returned only through NewEntryAfterPost, and any failed step gives an empty string.
 */
#include "blogs/blog_ameba_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "platform/browser/browser_error.h"
#include "textutil/percent_encode.h"
#include "textutil/toolstd.h"

#include <cstdio>

namespace {

// The theme id kept when the theme block holds no option.
constexpr char kDefaultThemeId[] = "10010769765";
// "ブログ" in Shift-JIS: the theme word when the category word is empty.
constexpr char kBlogWord[] = "\x83\x75\x83\x8d\x83\x4f";
constexpr char kListPath[] = "/ucs/entry/srventrylist.do";
constexpr char kListMarker[] = "<div id=\"entryList\">";
constexpr int kLoginAttempts = 3;

std::string EntryPrefix(const appdata::ServiceSettings& services) {
    // Entry links on the list are matched by this prefix: the entries host followed by "/".
    return services.amebaEntries + "/";
}

// Logout, the portal's login form, the click and the target page on the admin host; the target
// page in Shift-JIS, or nothing when a step failed.
std::optional<std::string> LoginSequence(BlogEngineContext& ctx, const std::string& target) {
    TBrowserRoutines& browser = ctx.browser;
    const std::string& portal = ctx.services.amebaPortal;
    // A browser error thrown by any step ends this sequence with nothing, so LogIn may run it
    // again.
    try {
        if (!browser.WaitNavigate(portal + "/logout.do") || !browser.WaitNavigate(portal + "/"))
            return std::nullopt;
        const std::optional<std::string> top = ReadSourceAsSjis(browser, BlogCharset::Utf8);
        if (!top || top->find("name=\"srvLoginForm\"") == std::string::npos ||
            !OnSignInForm(browser, portal + "/"))
            return std::nullopt;
        // The id and password are typed into fields found by tag, type and name before the image
        // button named Submit is clicked.
        browser.AutoInput("input", "text", "amebaId", ctx.row.loginId);
        browser.AutoInput("input", "password", "password", ctx.row.password);
        if (!browser.WaitClick("input", "image", "Submit", "", 1))
            return std::nullopt;
        if (!browser.WaitNavigate(target))
            return std::nullopt;
        // The target page is not checked here; LogIn tests it for the marker.
        return ReadSourceAsSjis(browser, BlogCharset::Utf8);
    } catch (const platform::browser::BrowserError&) {
        return std::nullopt;
    }
}

// The login sequence, then up to three more while the page read last lacks the check marker; every
// attempt's page is tested, the last one's too. The page that holds the marker, or nothing.
std::optional<std::string> LogIn(BlogEngineContext& ctx, const std::string& target, std::string_view marker) {
    std::optional<std::string> page = LoginSequence(ctx, target);
    if (!page)
        return std::nullopt;
    // With kLoginAttempts 3 there are at most four sequences; a retry that fails keeps the earlier
    // page, which the loop keeps testing, and only a page from a successful retry replaces it.
    for (int attempt = 0; attempt < kLoginAttempts && page->find(marker) == std::string::npos; ++attempt) {
        if (std::optional<std::string> again = LoginSequence(ctx, target))
            page = std::move(again);
    }
    // Tested again because the loop also ends after its last attempt with the marker still
    // missing.
    if (page->find(marker) == std::string::npos)
        return std::nullopt;
    return page;
}

std::string FormatCreated(const std::tm& when) {
    char text[64];
    // Gives the fixed-width form "YYYY-MM-DD hh:mm:ss", 19 characters, which AmebaEntryBody
    // percent-encodes.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.tm_year + 1900, when.tm_mon + 1,
                  when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return text;
}

} // namespace

std::string AmebaThemeId(std::string_view page, std::string_view categoryWord) {
    const std::string word = TrimmedOr(categoryWord, kBlogWord);
    std::string themeId = kDefaultThemeId;
    const std::string block = CutBlock(page, "name=\"theme_id\"", "</select>");
    std::string_view rest = block;
    constexpr std::string_view kOption = "<option";
    // Each option's value is taken in turn, so themeId ends as the first option holding the word
    // or, when none does, the last option's value; for options valued 1 and 2 with the word only
    // in the second, both that word and an unmatched word give 2.
    for (std::size_t at = rest.find(kOption); at != std::string_view::npos; at = rest.find(kOption)) {
        rest.remove_prefix(at + kOption.size());
        // The option text runs to the next '<', so only that option's own tag and label are
        // searched for the word.
        const std::string_view option = rest.substr(0, rest.find('<'));
        themeId = OptionValue(option);
        if (option.find(word) != std::string_view::npos)
            break;
    }
    // An option whose value reads as two quote marks gives an empty theme id.
    return themeId == "\"\"" ? std::string() : themeId;
}

ListedEntry AmebaNewestEntry(std::string_view list, const std::string& entryPrefix) {
    const std::size_t marker = list.find(kListMarker);
    // Without the list's marker any link could be an older entry's.
    if (marker == std::string_view::npos)
        return std::nullopt;
    // Only the first link after the marker that starts with the entry prefix is taken, and the
    // prefix is put back in front of its path.
    const std::string path = GetAfter(list.substr(marker), "<a href=\"" + entryPrefix, "\"");
    if (path.empty())
        return std::nullopt;
    return entryPrefix + path;
}

std::string AmebaEntryBody(const AmebaEntry& e) {
    // Every text value is re-encoded from Shift-JIS to UTF-8 as a form value; the title is cut by
    // CutTitle with 40, and the creation time is percent-encoded instead.
    auto utf8 = [](const std::string& sjis) { return EncodeFormValue(sjis, BlogCharset::Utf8); };
    return UrlencodedBody({
        {"token", utf8(e.token)},
        {"return_action", ""},
        {"proc", "confirm"},
        {"entry_id", utf8(e.entryId)},
        {"blog_id", utf8(e.blogId)},
        {"blog_name", utf8(e.blogName)},
        {"user_id", utf8(e.userId)},
        {"editor_flg", "1"},
        {"netaFlg", ""},
        {"publish_flg", "0"},
        {"prId", ""},
        {"entry_title", utf8(CutTitle(e.title, 40))},
        {"theme_id", utf8(e.themeId)},
        {"theme_name", ""},
        {"entryFontSize", ""},
        {"hrefToEntryTextArea", "http%3A%2F%2F"},
        {"linkTargetToEntryTextArea", "_blank"},
        {"entry_text", utf8(e.body)},
        {"entry_created_datetime", PercentEncode(FormatCreated(e.when))},
        {"twitter_feed_flg", "1"},
        {"deny_trackback", "1"},
        {"trackback_url", ""},
    });
}

bool Edit_AMEBLO(BlogEngineContext& ctx) {
    ctx.browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return false;
    // Here the list path is also the marker, so the page must contain that path to count as logged
    // in.
    return LogIn(ctx, ctx.services.amebaBlogAdmin + kListPath, kListPath).has_value();
}

std::string Post_AMEBLO(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return {};
    const std::string& admin = ctx.services.amebaBlogAdmin;
    // The entry input form is the login target, so the marker confirms that this form was reached;
    // its hidden fields feed the entry.
    const std::optional<std::string> form =
        LogIn(ctx, admin + "/ucs/entry/srventryinsertinput.do", "name=\"srvEntryInputForm\"");
    if (!form)
        return {};
    AmebaEntry entry;
    entry.themeId = AmebaThemeId(*form, ctx.categoryWord);
    entry.token = GetTagValue(*form, "name=\"token\"");
    entry.entryId = GetTagValue(*form, "name=\"entry_id\"");
    entry.blogId = GetTagValue(*form, "name=\"blog_id\"");
    entry.blogName = GetTagValue(*form, "name=\"blog_name\"");
    entry.userId = GetTagValue(*form, "name=\"user_id\"");
    entry.title = Title;
    entry.body = Body;
    entry.when = ctx.Now();
    // The body is built from the form page read at login, before the list page replaces it in the
    // browser.
    const std::string body = AmebaEntryBody(entry);

    if (!browser.WaitNavigate(admin + kListPath))
        return {};
    const std::optional<std::string> before = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!before)
        return {};
    // The newest entry before posting is kept for NewEntryAfterPost to compare with the newest one
    // afterwards; without the list marker it is empty.
    const ListedEntry previous = AmebaNewestEntry(*before, EntryPrefix(ctx.services));

    // The urlencoded entry is posted straight to the insert-end address with WaitPost.
    if (!browser.WaitPost(admin + "/ucs/entry/srventryinsertend1.do", body))
        return {};
    // After a fixed 5 s the list is reopened and refreshed before it is read.
    WaitMs(5000);
    if (!browser.WaitNavigate(admin + kListPath))
        return {};
    browser.WaitRefresh();
    const std::optional<std::string> list = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!list)
        return {};
    // NewEntryAfterPost returning nothing gives the empty string, as every failed step of
    // Post_AMEBLO does.
    return NewEntryAfterPost(previous, AmebaNewestEntry(*list, EntryPrefix(ctx.services))).value_or("");
}
