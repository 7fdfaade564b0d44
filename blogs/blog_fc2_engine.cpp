/*
 * Drives the FC2 blog service through the shared browser. Edit_FC2 signs in and opens the entry
 * list that matches the editor form it finds. Post_FC2 signs in, reads the editor's hidden tokens
 * and category, and notes the newest listed entry. It then posts the entry body inline and reads
 * the list again to find the new entry's address. Both go through SignIn, which differs between
 * them only in the pause after the sign-in post; the remaining helpers read page text or build
 * form bodies without touching the browser.
 */
#include "blogs/blog_fc2_engine.h"

#include "appdata/service_settings.h"
#include "blogs/blog_engine_category.h"
#include "blogs/blog_engine_form.h"
#include "blogs/blog_engine_new_entry.h"
#include "blogs/blog_engine_steps.h"
#include "browsing/browser_routines.h"
#include "textutil/toolstd.h"

#include <algorithm>

namespace {

// Matched with its exact quoting and spacing; both the editor-kind test and EditorToSjis treat a
// page holding it as UTF-8.
constexpr char kUtf8EditorMarker[] = "charset=utf-8\" http-equiv=Content-Type>";
constexpr char kListPath[] = "/control.php?mode=control&process=entry";
constexpr char kEditorPath[] = "/control.php?mode=editor&process=new";

// ASCII-only lowering: 'A' (65) plus 32 gives 'a' (97). Bytes outside A-Z, including every byte of
// 0x80 and above, stay as they are, so multi-byte text is unchanged.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : static_cast<char>(c);
    });
    return lower;
}

// Logout, the sign-in post, the portal, the administration and its editor: the editor's bytes, or nothing
// when a page failed.
std::optional<std::string> SignIn(BlogEngineContext& ctx, std::uint32_t pauseMs) {
    TBrowserRoutines& browser = ctx.browser;
    const appdata::ServiceSettings& hosts = ctx.services;
    ctx.Step("4");
    // The sign-in always begins on the account host's logout page; if that page fails, the sign-in
    // ends.
    if (!browser.WaitNavigate(hosts.fc2Account + "/logout.php")) {
        ctx.Step("5");
        return std::nullopt;
    }
    ctx.Step("6");
    const InlinePostEnd end =
        InlineFormPost(browser, hosts.fc2SignIn + "/index.php?mode=login&switch_language=ja",
                       Fc2SignInBody(ctx.row.loginId, ctx.row.password));
    // Arrived and Stopped both go on to the pause, and the stop request is tested after it.
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted) {
        ctx.Step("23");
        return std::nullopt;
    }
    ctx.Step("24");
    // pauseMs comes from the caller: 3000 from Edit_FC2, 300 from Post_FC2.
    WaitMs(pauseMs);
    ctx.Step("25");
    if (ctx.Stopped())
        return std::nullopt;
    ctx.Step("26");
    if (!browser.WaitNavigate(hosts.fc2BlogPortal + "/")) {
        ctx.Step("27");
        return std::nullopt;
    }
    ctx.Step("28");
    if (!browser.WaitNavigate(hosts.fc2SignIn + "/?done=blog&switch_language=ja")) {
        ctx.Step("29");
        return std::nullopt;
    }
    ctx.Step("30");
    // Off the administration (a refused sign-in) there is no editor to open: the post fails, while a
    // navigation to the broken address would stop the whole run.
    const std::string current = browser.LocationURL();
    // Keeps the current address's text from its first "http" up to "control.php", so the editor
    // opens on whichever host the administration landed on.
    const std::string editor =
        "http" + GetBetween(current, "http", "control.php") + "control.php?mode=editor&process=new";
    if (current.find("control.php") == std::string::npos || !browser.WaitNavigate(editor)) {
        ctx.Step("33");
        return std::nullopt;
    }
    ctx.Step("34");
    // A fixed six-second wait, independent of pauseMs, before the editor's source is read.
    WaitMs(6000);
    ctx.Step("37");
    std::optional<std::string> source = ReadSource(browser);
    if (!source)
        ctx.Step("38");
    return source;
}

// The login routine's conversion: UTF-8 when the page says so, else EUC-JP.
std::optional<std::string> EditorToSjis(const std::string& source) {
    // Unlike Fc2PageCharset, this looks only for the exact UTF-8 marker and takes any other page
    // as EUC-JP.
    const bool utf8 = source.find(kUtf8EditorMarker) != std::string::npos;
    return PageToSjis(source, utf8 ? BlogCharset::Utf8 : BlogCharset::EucJp);
}

std::optional<std::string> PageInItsCharset(TBrowserRoutines& browser) {
    const std::optional<std::string> source = ReadSource(browser);
    if (!source)
        return std::nullopt;
    return PageToSjis(*source, Fc2PageCharset(*source));
}

// The list of entries of the older EUC-JP editor: the blog's address without its own host label.
std::string OlderEucListAddress(const std::string& blogUrl) {
    const std::string label = GetAfter(blogUrl, "http://", ".");
    std::string address = ReplaceAll(blogUrl, label + ".", "");
    if (address.empty() || address.back() != '/')
        address += '/';
    return address + "control.php?mode=control&process=entry";
}

} // namespace

std::optional<Fc2Editor> Fc2EditorOf(std::string_view page) {
    // Checked first, so a page with the newer form counts as Newer even when it also holds the
    // UTF-8 marker.
    if (page.find("name=\"newentry\"") != std::string_view::npos)
        return Fc2Editor::Newer;
    if (page.find("name=entry") == std::string_view::npos)
        return std::nullopt;
    return page.find(kUtf8EditorMarker) != std::string_view::npos ? Fc2Editor::OlderUtf8
                                                                  : Fc2Editor::OlderEucJp;
}

BlogCharset Fc2PageCharset(std::string_view page) {
    const std::string lower = Lower(page);
    const std::string head = GetBetween(lower, "<head>", "</head>");
    // Both conditions must hold: a <meta inside the head, and "charset=euc-jp" anywhere in the
    // lowered page. A page without <head> gives an empty head and so UTF-8.
    if (head.find("<meta") != std::string::npos && lower.find("charset=euc-jp") != std::string::npos)
        return BlogCharset::EucJp;
    return BlogCharset::Utf8;
}

std::string Fc2CategoryValue(std::string_view page, std::string_view word) {
    const std::optional<std::string> option =
        FindCategoryOption(page, {"name=entry[category]", "</SELECT>", "<OPTION"}, word);
    if (!option)
        return "0";
    // The value is read unquoted after value= inside the option found in the entry[category]
    // select.
    return Trim(GetAfter(*option, "value=", ">", " "));
}

std::string Fc2AdminOrControl(const appdata::ServiceSettings& services, std::string_view currentUrl) {
    const std::string admin = HostNameOf(services.fc2BlogAdmin);
    // The admin host's name without the domain all the FC2 hosts share (its last two labels).
    std::string leading;
    // Example: the admin host "p.q.r.s" has its last dot before "s" and the one before that ahead
    // of "r", so leading becomes "p.q.".
    if (const std::size_t last = admin.rfind('.'); last != std::string::npos && last > 0) {
        if (const std::size_t shared = admin.rfind('.', last - 1); shared != std::string::npos)
            leading = admin.substr(0, shared + 1);
    }
    // When the admin host has fewer than two dots, leading stays empty; every address then holds
    // it, so the admin host is always chosen.
    if (currentUrl.find(leading) != std::string_view::npos)
        return services.fc2BlogAdmin;
    return services.fc2BlogControl;
}

ListedEntry Fc2NewestEntry(std::string_view list) {
    // Only links after the "oldlog_list" marker count, so links earlier on the page are skipped.
    const std::size_t marker = list.find("oldlog_list");
    if (marker == std::string_view::npos)
        return std::nullopt;
    return ListedUnlessEmpty(GetAfter(list.substr(marker), "href=\"http://", "\""));
}

std::string Fc2SignInBody(const std::string& loginId, const std::string& password) {
    // Names and values go in already percent-encoded, which is why the "done" value is written as
    // "%25ref%25".
    return UrlencodedBody({{"email", EncodeFormValue(loginId, BlogCharset::Utf8)},
                           {"pass", EncodeFormValue(password, BlogCharset::Utf8)},
                           {"image.x", "57"},
                           {"image.y", "24"},
                           {"done", "%25ref%25"}});
}

std::string Fc2EntryBody(const Fc2Entry& e) {
    auto utf8 = [](const std::string& sjis) { return EncodeFormValue(sjis, BlogCharset::Utf8); };
    // The fields keep this fixed order. The date fields come from struct tm, so the year adds 1900
    // and the month, counted from 0, adds 1 (tm_mon 0 gives "01").
    return UrlencodedBody({
        {"entry%5Btitle%5D", utf8(CutTitle(e.title))},
        {"entry%5Bcategory%5D", utf8(e.category)},
        {"name", ""},
        {"entry%5Bgenre%5D", "51"},
        {"entry%5Btheme%5D", ""},
        {"entry%5Bsendtb%5D", ""},
        {"entry%5Bsenttb%5D", ""},
        {"entry%5Bblomaga_intro%5D", ""},
        {"entry%5Bbody%5D", utf8(e.body)},
        {"entry%5Bextend%5D", ""},
        {"entry%5Btag%5D", ""},
        {"entry%5Ballowtag%5D", ""},
        {"entry%5Btimestamp%5D", "auto"},
        {"entry%5Byear%5D", PaddedDigits(e.when.tm_year + 1900, 4)},
        {"entry%5Bmonth%5D", PaddedDigits(e.when.tm_mon + 1, 2)},
        {"entry%5Bday%5D", PaddedDigits(e.when.tm_mday, 2)},
        {"entry%5Bhour%5D", PaddedDigits(e.when.tm_hour, 2)},
        {"entry%5Bminute%5D", PaddedDigits(e.when.tm_min, 2)},
        {"entry%5Bsecond%5D", PaddedDigits(e.when.tm_sec, 2)},
        {"blomaga_mode", "0"},
        {"blomaga_price", ""},
        {"entry%5Bproperty%5D", "y"},
        {"entry%5Bblomaga_video%5D", ""},
        {"entry%5Bformat%5D", "b"},
        {"entry%5Ballowcomment%5D", e.comments ? "y" : "n"},
        {"entry%5Bcommentlimit_time%5D", ""},
        {"entry%5Bcommentlimit_unit%5D", "min"},
        {"entry%5Ballowtb%5D", e.trackbacks ? "y" : "n"},
        {"entry%5Btblimit_time%5D", ""},
        {"entry%5Btblimit_unit%5D", "min"},
        {"entry%5Btopping%5D", "on"},
        {"process", "save"},
        {"mode", "editor"},
        {"mission_id", ""},
        {"tbtheme_id", ""},
        {"entry%5Beno%5D", ""},
        {"MAX_FILE_SIZE", "500"},
        {"entry%5Bsessid%5D", utf8(e.sessid)},
        {"entry%5Bsespsd%5D", utf8(e.sespsd)},
        {"checkid", utf8(e.checkid)},
    });
}

bool Edit_FC2(BlogEngineContext& ctx) {
    TBrowserRoutines& browser = ctx.browser;
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl))
        return false;
    const std::optional<std::string> source = SignIn(ctx, 3000);
    if (!source)
        return false;
    std::optional<std::string> page = EditorToSjis(*source);
    if (!page)
        return false;
    // Not an editor: retry once, opening the editor under the current control.php address.
    if (!Fc2EditorOf(*page)) {
        const std::string current = browser.LocationURL();
        const std::size_t control = current.find("control.php");
        if (control == std::string::npos)
            return false;
        // control + 11 keeps "control.php" (eleven characters) and drops whatever followed it.
        if (!browser.WaitNavigate(current.substr(0, control + 11) + "?mode=editor&process=new"))
            return false;
        const std::optional<std::string> again = ReadSource(browser);
        // The retried page replaces the first, so the kind test below reads the new page.
        if (!again || !(page = EditorToSjis(*again)))
            return false;
    }
    const std::optional<Fc2Editor> editor = Fc2EditorOf(*page);
    if (!editor)
        return false;
    std::string entries;
    switch (*editor) {
    case Fc2Editor::Newer:
        entries = "http://blog" + GetAfter(*page, "action=\"http://blog", "\"") + "?mode=modifyentry";
        break;
    case Fc2Editor::OlderEucJp:
        entries = OlderEucListAddress(ctx.row.blogUrl);
        break;
    case Fc2Editor::OlderUtf8:
        entries = Fc2AdminOrControl(ctx.services, browser.LocationURL()) + kListPath;
        break;
    }
    return browser.WaitNavigate(entries);
}

// Returns the new entry's address, or an empty string after any failed step.
std::string Post_FC2(BlogEngineContext& ctx, const std::string& Title, const std::string& Body) {
    TBrowserRoutines& browser = ctx.browser;
    ctx.Step("1");
    browser.ReCreateBrowser(false);
    ctx.Step("2");
    if (!BlogAddressAnswers(ctx.http, ctx.row.blogUrl)) {
        ctx.Step("3");
        return {};
    }
    const std::optional<std::string> source = SignIn(ctx, 300);
    if (!source)
        return {};
    ctx.Step("39");
    // Posting picks the set with Fc2PageCharset, not with the UTF-8 marker the login routine uses.
    const std::optional<std::string> page = PageToSjis(*source, Fc2PageCharset(*source));
    ctx.Step("58");
    // The tokens and the category are read from this page, so it must hold a name="entry field.
    if (!page || page->find("name=\"entry") == std::string::npos) {
        ctx.Step("67");
        return {};
    }
    ctx.Step("68");
    Fc2Entry entry;
    entry.title = Title;
    entry.body = Body;
    entry.comments = SwitchIsOn(ctx.row.comments);
    entry.trackbacks = SwitchIsOn(ctx.row.trackbacks);
    ctx.Step("133");
    // The host is chosen from the address the sign-in ended on, and it serves both the list and
    // the post target.
    const std::string host = Fc2AdminOrControl(ctx.services, browser.LocationURL());
    const std::string listUrl = host + kListPath;
    ctx.Step("138");
    entry.category = Fc2CategoryValue(*page, ctx.categoryWord);
    ctx.Step("141");
    const std::string target = host + kEditorPath;
    ctx.Step("143");
    // The tokens are read before the list is opened, because that navigation leaves the editor
    // page.
    entry.sessid = GetTagValue(*page, "name=\"entry[sessid]");
    entry.sespsd = GetTagValue(*page, "name=\"entry[sespsd]");
    entry.checkid = GetTagValue(*page, "name=\"checkid\"");
    if (!browser.WaitNavigate(listUrl))
        return {};
    const std::optional<std::string> before = PageInItsCharset(browser);
    if (!before)
        return {};
    const ListedEntry previous = Fc2NewestEntry(*before);
    ctx.Step("144");
    // The time is taken just before the body is built, so the date fields carry the moment of
    // posting.
    entry.when = ctx.Now();
    const std::string body = Fc2EntryBody(entry);
    ctx.Step("146");
    const InlinePostEnd end = InlineFormPost(browser, target, body);
    // Same rule as the sign-in post: Arrived and Stopped both go on to the wait and the stop test.
    if (end == InlinePostEnd::TimedOut || end == InlinePostEnd::NotStarted) {
        ctx.Step("166");
        return {};
    }
    ctx.Step("168");
    WaitMs(3000);
    ctx.Step("169");
    if (ctx.Stopped())
        return {};
    ctx.Step("170");
    if (!browser.WaitNavigate(listUrl)) {
        ctx.Step("173");
        return {};
    }
    ctx.Step("175");
    browser.WaitRefresh();
    ctx.Step("176");
    const std::optional<std::string> list = PageInItsCharset(browser);
    if (!list) {
        ctx.Step("179");
        return {};
    }
    ctx.Step("184");
    // An address comes back only when NewEntryAfterPost accepts the newest entry after the post
    // against the one noted before it.
    const std::optional<std::string> address = NewEntryAfterPost(previous, Fc2NewestEntry(*list));
    if (!address)
        return {};
    ctx.Step("186");
    // Restores the scheme that Fc2NewestEntry dropped.
    const std::string posted = "http://" + *address;
    ctx.Step("187");
    return posted;
}
