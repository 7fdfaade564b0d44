/*
 * Fakes the Ameba blog on top of BlogFake. The constructor registers handlers on the portal, admin
 * and entry hosts, each answering UTF-8 pages built on kHead. Logging in posts to login, which can
 * be made to refuse a number of correct logins through refuseLogins; refusedLogins_ is shared with
 * the server thread under mutex_. The entry form hands out hidden token and blog fields that
 * newEntry checks on the post, and list shows stored entries newest first. Unsigned requests to
 * the admin pages are sent back to the portal top, and dropsMarkerOn swaps or drops the markers
 * named in each page.
 */
#include "tests/fakes/blog_ameba_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head><body>\n";
constexpr char kListPath[] = "/ucs/entry/srventrylist.do";

} // namespace

AmebaBlogFake::AmebaBlogFake() : BlogFake(".ameba.localhost") {
    server().get(kPortalHost, "/logout.do", [this](const RecordedRequest&) {
        return withoutSession(page(std::string(kHead) + "ログアウトしました</body></html>", "UTF-8"));
    });
    server().get(kPortalHost, "/", [this](const RecordedRequest&) { return top(); });
    server().post(kPortalHost, "/login.do", [this](const RecordedRequest& request) { return login(request); });
    server().get(kAdminHost, "/ucs/entry/srventryinsertinput.do",
                 [this](const RecordedRequest& request) { return entryForm(request); });
    server().post(kAdminHost, "/ucs/entry/srventryinsertend1.do",
                  [this](const RecordedRequest& request) { return newEntry(request); });
    server().get(kAdminHost, kListPath, [this](const RecordedRequest& request) { return list(request); });
    server().get(kEntryHost, "/*", page("<html><body>myblog</body></html>", "UTF-8"));
}

// Overwrites any count still left rather than adding to it.
void AmebaBlogFake::refuseLogins(int count) {
    std::lock_guard lock(mutex_);
    refusedLogins_ = count;
}

std::string AmebaBlogFake::entryAddress(int n) const {
    // The n-th entry gets 1000 + n; for n = 2 that is /myblog/entry-1002.html.
    return url(kEntryHost, "/myblog/entry-" + std::to_string(1000 + n) + ".html");
}

Reply AmebaBlogFake::top() const {
    // The "top" marker renames the login form, so a client looking for "srvLoginForm" finds none.
    const std::string form = dropsMarkerOn("top") ? "name=\"otherForm\"" : "name=\"srvLoginForm\"";
    return page(std::string(kHead) + "<form " + form +
                    " method=\"post\" action=\"/login.do\">\n"
                    "<input type=\"text\" name=\"amebaId\">\n<input type=\"password\" name=\"password\">\n"
                    "<input type=\"image\" name=\"Submit\" src=\"/img/login.gif\" alt=\"ログイン\">\n"
                    "</form></body></html>",
                "UTF-8");
}

Reply AmebaBlogFake::login(const RecordedRequest& request) {
    const auto form = DecodeUrlencoded(request.body);
    const auto id = form.find("amebaId");
    const auto password = form.find("password");
    // A missing amebaId or password field counts as a refusal.
    bool refused = id == form.end() || password == form.end() || !acceptsLogin(id->second, password->second);
    {
        std::lock_guard lock(mutex_);
        // Only a login that would otherwise succeed uses up a refusal: after refuseLogins(2) the
        // first two correct logins fail and the third passes.
        if (!refused && refusedLogins_ > 0) {
            --refusedLogins_;
            refused = true;
        }
    }
    if (refused)
        return page(std::string(kHead) + "<p class=\"error\">ログインできませんでした</p></body></html>", "UTF-8");
    // A successful login starts the session and sends the client back to the portal top.
    return withSession(Reply::Redirect(url(kPortalHost, "/")));
}

Reply AmebaBlogFake::toPortal() const {
    return Reply::Redirect(url(kPortalHost, "/"));
}

Reply AmebaBlogFake::entryForm(const RecordedRequest& request) const {
    // Unsigned requests are redirected to the portal rather than shown an error page.
    if (!signedIn(request))
        return toPortal();
    const std::string form = dropsMarkerOn("form") ? "name=\"otherForm\"" : "name=\"srvEntryInputForm\"";
    const std::string html =
        std::string(kHead) + "<form " + form + " method=\"post\" action=\"/ucs/entry/srventryinsertend1.do\">\n" +
        "<input type=\"hidden\" name=\"token\" value=\"" + HtmlEscape(kToken) + "\">\n" +
        "<input type=\"hidden\" name=\"entry_id\" value=\"" + kEntryId + "\">\n" +
        "<input type=\"hidden\" name=\"blog_id\" value=\"" + account().blogId + "\">\n" +
        "<input type=\"hidden\" name=\"blog_name\" value=\"" + HtmlEscape(kBlogName) + "\">\n" +
        "<input type=\"hidden\" name=\"user_id\" value=\"" + kUserId + "\">\n" +
        "<input type=\"text\" name=\"entry_title\">\n"
        "<select name=\"theme_id\">\n<option value=\"10000000001\">日記</option>\n"
        "<option value=\"10000000002\">音楽 Music</option>\n<option value=\"10000000003\">ブログ運営</option>\n"
        "<option value=\"10000000004\">料理</option>\n</select>\n"
        "<textarea name=\"entry_text\"></textarea>\n</form></body></html>";
    // The "undecodable" marker adds bytes that are not UTF-8 after the closing html tag.
    if (!dropsMarkerOn("undecodable"))
        return page(html, "UTF-8");
    Reply reply = page(html, "UTF-8");
    reply.body += "\xff\xfe";
    return reply;
}

Reply AmebaBlogFake::newEntry(const RecordedRequest& request) {
    if (!signedIn(request))
        return toPortal();
    auto fields = DecodeUrlencoded(request.body);
    // The post must send back the token and blog id the form handed out; missing fields read as
    // empty and fail.
    if (fields["token"] != kToken || fields["blog_id"] != account().blogId)
        return page(std::string(kHead) + "<p class=\"error\">不正なリクエストです</p></body></html>", "UTF-8");
    // An empty address from store means the entry was not stored.
    const std::string address = store(fields, [this](int n) { return entryAddress(n); });
    if (address.empty())
        return page(std::string(kHead) + "<p class=\"error\">投稿できませんでした</p></body></html>", "UTF-8");
    return page(std::string(kHead) + "記事を投稿しました</body></html>", "UTF-8");
}

Reply AmebaBlogFake::list(const RecordedRequest& request) const {
    if (!signedIn(request))
        return toPortal();
    // The blog's own top page is linked before the list; only links inside the list are entries.
    std::string html = std::string(kHead) + "<a href=\"" + kListPath + "\">記事の編集・削除</a>\n<a href=\"" +
                       url(kEntryHost, "/myblog/") + "\">ブログを見る</a>\n";
    // With the "list" marker dropped, the entryList opening tag is left out while the closing tag
    // is still written.
    if (!dropsMarkerOn("list"))
        html += "<div id=\"entryList\">\n";
    html += "<ul>\n";
    const auto stored = entries();
    // Walking the stored entries backwards lists the newest first.
    for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry)
        html += "<li><a href=\"" + entry->address + "\">記事</a></li>\n";
    return page(html + "</ul>\n</div></body></html>", "UTF-8");
}

} // namespace fakes
