/*
 * Fakes the Ninja blog in UTF-8 across a portal host and a blog host. A client signs in on the
 * portal, follows /home/blog/redirect/tid/<blog id> to get a fixed ticket, and /hoge/handover
 * trades that ticket for the admin cookie. Admin pages then need both the portal session and that
 * cookie. The editor names the form action and a hidden blog id that saveEntry requires back, and
 * saveEntry stores the entry and answers with JSON-like text whose members the setters and dropped
 * markers shape. The settings share mutex_ with the handlers that read them.
 */
#include "tests/fakes/blog_ninja_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] = "<html><head><meta charset=\"UTF-8\"></head><body>\n";
constexpr char kTicket[] = "handover-81c";
constexpr char kAdminCookie[] = "nb";
constexpr char kAdminSession[] = "ninja-admin-4e2";

// Wraps body in kHead and the closing tags; with closed false it ends after "</body>" and leaves
// out "</html>", for the pages a marker cuts short.
std::string Html(const std::string& body, bool closed = true) {
    return std::string(kHead) + body + (closed ? "</body></html>" : "</body>");
}

} // namespace

NinjaBlogFake::NinjaBlogFake() : BlogFake(".ninja.localhost") {
    // The blog's own pages; the routes added later take the admin pages.
    server().get(kBlogHost, "/*", page(Html("myblog"), "UTF-8"));
    server().get(kPortalHost, "/", page(Html("<a href=\"/login\">ログイン</a>"), "UTF-8"));
    server().get(kPortalHost, "/home/logout", [this](const RecordedRequest&) {
        return withoutSession(page(Html("ログアウト"), "UTF-8"));
    });
    // A named image button of another form comes first; the login click must pass over it.
    server().get(
        kPortalHost, "/login",
        page(Html("<form method=\"get\" action=\"/help\"><input type=\"image\" name=\"help\"></form>\n"
                  "<form method=\"post\" action=\"/login\">\n<input type=\"text\" name=\"email\">\n"
                  "<input type=\"password\" name=\"password\">\n"
                  "<input type=\"image\" src=\"/img/login.png\" alt=\"ログイン\">\n</form>"),
             "UTF-8"));
    server().post(kPortalHost, "/login", [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kPortalHost, "/home", [this](const RecordedRequest& request) {
        return page(Html(signedIn(request) ? "マイページ" : "ログインしてください"), "UTF-8");
    });
    server().get(kPortalHost, "/home/blog/redirect/tid/*",
                 [this](const RecordedRequest& request) { return handOver(request); });
    server().get(kBlogHost, "/hoge/handover", [](const RecordedRequest& request) {
        // The query must be exactly "ticket=" followed by kTicket; any extra field or other order
        // is refused with 403.
        if (request.query != std::string("ticket=") + kTicket)
            return Reply::Status(403, "no ticket");
        Reply reply = Reply::Redirect("/hoge/");
        reply.withCookie(std::string(kAdminCookie) + "=" + kAdminSession + "; Path=/");
        return reply;
    });
    // Each name points at a string literal, so the pointer captured by the lambda stays valid for
    // every later request.
    for (const char* name : {"/hoge/", "/hoge/NewEntry/", "/hoge/EntryRegist/", "/hoge/OldEntry/"})
        server().get(kBlogHost, name,
                     [this, name](const RecordedRequest& request) { return adminPage(request, name); });
    server().get(kBlogHost, "/hoge/SetEditor/0/",
                 [this](const RecordedRequest& request) { return editor(request); });
    server().post(kBlogHost, "/hoge/saveentry/",
                  [this](const RecordedRequest& request) { return saveEntry(request); });
}

void NinjaBlogFake::setResultWord(std::string word) {
    std::lock_guard lock(mutex_);
    resultWord_ = std::move(word);
}

void NinjaBlogFake::quoteEntryIdLast() {
    std::lock_guard lock(mutex_);
    entryIdLastQuoted_ = true;
}

void NinjaBlogFake::holdOldEntry() {
    std::lock_guard lock(mutex_);
    oldEntryHeld_ = true;
}

std::string NinjaBlogFake::entryAddress(int id) const {
    return url(kBlogHost, "/Entry/" + std::to_string(id) + "/");
}

bool NinjaBlogFake::inAdmin(const RecordedRequest& request) const {
    // Signing out on the portal ends the blog's admin session as well.
    return signedIn(request) && request.cookie(kAdminCookie) == kAdminSession;
}

Reply NinjaBlogFake::signIn(const RecordedRequest& request) {
    auto form = DecodeUrlencoded(request.body);
    if (!acceptsLogin(form["email"], form["password"]))
        return page(Html("<p class=\"error\">ログインできませんでした</p>"), "UTF-8");
    return withSession(Reply::Redirect("/home"));
}

Reply NinjaBlogFake::handOver(const RecordedRequest& request) {
    // Takes the text after the last slash as the blog id, e.g. "/home/blog/redirect/tid/abc" gives
    // "abc"; a path ending in a slash gives an empty id.
    const std::string blogId = request.path.substr(request.path.rfind('/') + 1);
    if (!signedIn(request) || blogId != account().blogId)
        return page(Html("<p class=\"error\">ブログがありません</p>"), "UTF-8");
    return Reply::Redirect(url(kBlogHost, std::string("/hoge/handover?ticket=") + kTicket));
}

Reply NinjaBlogFake::adminPage(const RecordedRequest& request, const std::string& name) const {
    if (!inAdmin(request))
        return page(Html("<p class=\"error\">ログインしてください</p>"), "UTF-8");
    if (name == "/hoge/EntryRegist/")
        return page(Html("登録しました " + HtmlEscape(request.query), !dropsMarkerOn("regist")), "UTF-8");
    if (name != "/hoge/OldEntry/")
        return page(Html("管理ページ"), "UTF-8");
    std::string list;
    const auto stored = entries();
    // Lists entries in reverse of entries() order, each as a link to its stored address.
    for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry)
        list += "<a href=\"" + entry->address + "\">記事</a>\n";
    Reply reply = page(Html(list, !dropsMarkerOn("oldentry")), "UTF-8");
    // The hold flag is read under mutex_ because holdOldEntry writes it under the same lock.
    std::lock_guard lock(mutex_);
    reply.hold = oldEntryHeld_;
    return reply;
}

Reply NinjaBlogFake::editor(const RecordedRequest& request) const {
    if (!inAdmin(request))
        return page(Html("<p class=\"error\">ログインしてください</p>"), "UTF-8");
    const std::string action = dropsMarkerOn("editor") ? "/hoge/Entry/" : "/hoge/EntryRegist/";
    // The hidden blog_id is written as "b&amp;12", which decodes to kBlogSideId; the spaces in the
    // " 12 " option value are part of the value.
    std::string html = Html("<form name=\"entryForm\" method=\"post\" action=\"" + action +
                            "\">\n"
                            "<input type=\"hidden\" name=\"blog_id\" value=\"b&amp;12\">\n"
                            "<select name=\"category_id\">\n<option value=\"5\">未分類</option>\n"
                            "<option value=\"11\">日記</option>\n<option value=\" 12 \">音楽 Music</option>\n"
                            "<option value=\"13\">Music 2</option>\n</select>\n"
                            "<select name=\"other\"><option value=\"9\">Travel</option></select>\n"
                            "<textarea name=\"entry_content\"></textarea>\n</form>");
    // The "undecodable" page is built with Reply::Page from the converted HTML plus two extra
    // bytes, without going through page().
    if (dropsMarkerOn("undecodable"))
        return Reply::Page(FromUtf8(html, "UTF-8") + "\xff\xfe", "UTF-8");
    return page(html, "UTF-8");
}

Reply NinjaBlogFake::saveEntry(const RecordedRequest& request) {
    if (!inAdmin(request))
        return Reply::Status(403, "no session");
    const auto fields = DecodeUrlencoded(request.body);
    const auto blogId = fields.find("blog_id");
    // A missing or different blog_id is answered with an error result rather than a status code,
    // and nothing is stored.
    if (blogId == fields.end() || blogId->second != kBlogSideId)
        return page("{\"result\":\"error\",\"message\":\"blog\"}", "UTF-8");
    const std::string address = store(fields, [this](int n) { return entryAddress(kFirstEntryId + n); });
    if (address.empty())
        return page("{\"result\":\"error\",\"message\":\"refused\"}", "UTF-8");
    // The id counts entries() as read after store returned, e.g. with kFirstEntryId 300 and one
    // entry then listed, the id is "301".
    const std::string id = std::to_string(kFirstEntryId + static_cast<int>(entries().size()));
    std::string reply;
    bool idLastQuoted = false;
    {
        std::lock_guard lock(mutex_);
        reply = "{\"result\":\"" + resultWord_ + "\"";
        idLastQuoted = entryIdLastQuoted_;
    }
    const bool withId = !dropsMarkerOn("entryid");
    // Default example with id 301: {"result":"ok","entryid":301,"postid":"p301","url":"..."};
    // after quoteEntryIdLast the number moves after url as "entryid":"301".
    if (withId && !idLastQuoted)
        reply += ",\"entryid\":" + id;
    if (!dropsMarkerOn("postid"))
        reply += ",\"postid\":\"p" + id + "\"";
    reply += ",\"url\":\"" + address + "\"";
    if (withId && idLastQuoted)
        reply += ",\"entryid\":\"" + id + "\"";
    return page(reply + "}", "UTF-8");
}

} // namespace fakes
