#include "blogs/blog_ninja_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_poll.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "platform/browser/browser_error.h"
#include "platform/browser/web_browser.h"
#include "textutil/toolstd.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr char kCategoryList[] = "<select name=\"category_id\"";
constexpr int kPolls = 10;

constexpr char kBlanks[] = " \t\r\n";

// The text of a quoted value that opens at `at`, escapes left as they stand; up to the end when unclosed.
std::string QuotedValue(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && text[end] != '"')
        end += text[end] == '\\' ? 2 : 1;
    return std::string(text.substr(at + 1, std::min(end, text.size()) - at - 1));
}

// The value of the reply's member `name`, wherever it stands and whether quoted or not; nothing when the
// reply has no such member.
std::optional<std::string> MemberValue(std::string_view reply, std::string_view name) {
    const std::string key = "\"" + std::string(name) + "\"";
    for (std::size_t at = reply.find(key); at != std::string_view::npos; at = reply.find(key, at + 1)) {
        std::size_t value = reply.find_first_not_of(kBlanks, at + key.size());
        if (value >= reply.size() || reply[value] != ':')
            continue; // the name stands as a value here, not as a member
        value = reply.find_first_not_of(kBlanks, value + 1);
        if (value < reply.size() && reply[value] == '"')
            return QuotedValue(reply, value);
        const std::size_t end = reply.find_first_of(",}] \t\r\n", value);
        return std::string(reply.substr(value, end == std::string_view::npos ? end : end - value));
    }
    return std::nullopt;
}

// The entry id becomes a part of the entry's address: only digits will do.
bool IsUsableEntryId(std::string_view id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsOk(std::string_view word) {
    return word.size() == 2 && (word[0] == 'o' || word[0] == 'O') && (word[1] == 'k' || word[1] == 'K');
}

// Logout, the login form and its click, then the hand-over to the row's blog; false when a page
// failed or a stop was asked for after the click.
bool LogIn(BlogEngineContext& ctx) {
    TBrowserRoutines& browser = ctx.browser;
    const std::string& portal = ctx.services.ninjaPortal;
    if (!browser.WaitNavigate(portal + "/") || !browser.WaitNavigate(portal + "/home/logout") ||
        !browser.WaitNavigate(portal + "/login") || !OnSignInForm(browser, portal + "/login"))
        return false;
    browser.AutoInput("input", "text", "email", ctx.row.loginId);
    browser.AutoInput("input", "password", "password", ctx.row.password);
    if (!browser.WaitClick("input", "image", "", "", 1))
        return false;
    try {
        browser.WebBrowser1->refresh();
    } catch (const platform::browser::BrowserError&) {
        // Nothing to refresh: the hand-over below opens the next page anyway.
    }
    if (ctx.Stopped())
        return false;
    return browser.WaitNavigate(portal + "/home/blog/redirect/tid/" + ctx.row.blogId);
}

// One of the engine's polls: at most ten reads, two seconds apart, until the page holds the marker;
// the page, or nothing on a stop or when it never does.
std::optional<std::string> PollFor(BlogEngineContext& ctx, std::string_view marker) {
    return PollForPage(ctx, {.reads = kPolls,
                             .pauseMs = 2000,
                             .unreadableEnds = false,
                             .beforeRead =
                                 [&ctx] {
                                     if (QWidget* panel = ctx.browser.Panel4)
                                         panel->window()->repaint();
                                 },
                             .read = [&ctx] { return ReadSource(ctx.browser); },
                             .found = [marker](std::string_view page) { return Contains(page, marker); }});
}

// The entry post and its reply; nothing when the post failed.
std::optional<NinjaSaved> SaveEntry(BlogEngineContext& ctx, const std::string& base,
                                    const NinjaEntry& entry) {
    const InlinePostEnd end = InlineFormPost(ctx.browser, base + "hoge/saveentry/", NinjaEntryBody(entry));
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted)
        return std::nullopt;
    WaitMs(3000);
    if (ctx.Stopped())
        return std::nullopt;
    const std::optional<std::string> reply = PollFor(ctx, "\"result\"");
    return reply ? NinjaSavedOf(*reply) : std::nullopt;
}

} // namespace

std::string NinjaCategoryId(std::string_view editor, std::string_view word) {
    const std::size_t field = editor.find("name=\"category_id\"");
    std::string id = field == std::string_view::npos ? "" : GetAfter(editor.substr(field), "value=\"", "\"");
    if (const std::optional<std::string> option =
            FindCategoryOption(editor, {kCategoryList, "</select>", "<option"}, word))
        id = OptionValue(*option);
    return id;
}

std::optional<NinjaSaved> NinjaSavedOf(std::string_view reply) {
    if (!IsOk(MemberValue(reply, "result").value_or("")))
        return std::nullopt;
    NinjaSaved saved{Trim(MemberValue(reply, "entryid").value_or("")),
                     MemberValue(reply, "postid").value_or("")};
    if (!IsUsableEntryId(saved.entryId) || Trim(saved.postId).empty())
        return std::nullopt;
    return saved;
}

std::string NinjaEntryBody(const NinjaEntry& e) {
    const auto utf8 = [](const std::string& sjis) { return EncodeFormValue(sjis, BlogCharset::Utf8); };
    return UrlencodedBody({
        {"current_text_format", ""},
        {"editor_type", "0"},
        {"blog_id", utf8(e.blogId)},
        {"blog_title", ""},
        {"title", utf8(CutTitle(e.title))},
        {"category_id", utf8(e.categoryId)},
        {"text_format", "2"},
        {"entry_content", utf8(e.body)},
        {"nbEditor-second-area", ""},
        {"year", ""},
        {"mon", ""},
        {"day", ""},
        {"hour", ""},
        {"min", ""},
        {"sec", ""},
        {"period%5Byear%5D", ""},
        {"period%5Bmon%5D", ""},
        {"period%5Bday%5D", ""},
        {"period%5Bhour%5D", ""},
        {"period%5Bmin%5D", ""},
        {"name", ""},
        {"ps_title", ""},
        {"cm_receipt_flg", e.comments ? "TRUE" : "FALSE"},
        {"is_private", "FALSE"},
        {"ping_transmit_point", ""},
        {"tb_receipt_flg", e.trackbacks ? "TRUE" : "FALSE"},
        {"open_flg", "1"},
    });
}

bool Edit_NINJA(BlogEngineContext& ctx) {
    const std::string base = BlogBase(ctx.row.blogUrl);
    return BlogAddressAnswers(ctx.http, ctx.row.blogUrl) && LogIn(ctx) &&
           ctx.browser.WaitNavigate(base + "hoge/SetEditor/0/") &&
           ctx.browser.WaitNavigate(base + "hoge/OldEntry/");
}

std::string Post_NINJA(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    browser.ReCreateBrowser(false);
    const std::string base = BlogBase(ctx.row.blogUrl);
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl) || !LogIn(ctx) ||
        !browser.WaitNavigate(base + "hoge/NewEntry/") || !browser.WaitNavigate(base + "hoge/SetEditor/0/"))
        return {};
    const std::optional<std::string> editor = ReadSourceAsSjis(browser, BlogCharset::Utf8);
    if (!editor || !Contains(*editor, "\"/hoge/EntryRegist/\""))
        return {};
    const NinjaEntry entry{GetTagValue(*editor, "name=\"blog_id\""),
                           Title,
                           NinjaCategoryId(*editor, ctx.categoryWord),
                           Body,
                           SwitchIsOn(ctx.row.comments),
                           SwitchIsOn(ctx.row.trackbacks)};
    const std::optional<NinjaSaved> saved = SaveEntry(ctx, base, entry);
    if (!saved || !browser.WaitNavigate(base + "hoge/EntryRegist/?postid=" + saved->postId) ||
        !PollFor(ctx, "</html>").has_value())
        return {};
    if (!browser.WaitNavigate(base + "hoge/OldEntry/")) {
        // The entry is registered but its list does not open: the whole run stops here.
        browser.flgStop = true;
        return {};
    }
    browser.WaitRefresh();
    if (!PollFor(ctx, "</html>").has_value())
        return {};
    return base + "Entry/" + saved->entryId + "/";
}
