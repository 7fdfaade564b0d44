/*
 * Fakes the livedoor blog's sign-in, ticket hand-off and article pages on three hosts, all served
 * in EUC-JP. The sign-in form keeps the ".next" address, and a right sign-in redirects there with
 * a fixed ticket. /cms/ turns that ticket into a session for the admin host. The article form,
 * post and list then need that session, and the form and list also need the account's blog_id in
 * the query. Stored articles come from BlogFake's store and entries, so the list shows what
 * earlier posts left.
 */
#include "tests/fakes/blog_livedoor_fake.h"

namespace fakes {

namespace {

constexpr char kTicket[] = "ticket-5d1";
constexpr char kHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\"></head><body>\n";

// Returns the value of key in the request's decoded query, or an empty string when the key is
// absent, so callers can compare without checking for it.
std::string Query(const RecordedRequest& request, const std::string& key) {
    const auto fields = DecodeUrlencoded(request.query);
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

} // namespace

LivedoorBlogFake::LivedoorBlogFake() : BlogFake("") {
    // The hidden ".next" field echoes the query's ".next" escaped, so a client that submits the
    // form as found is sent back to the page it came from.
    server().get(kMemberHost, "/login/", [this](const RecordedRequest& request) {
        return page(
            std::string(kHead) +
                "<form method=\"post\" action=\"/login/index\">\n"
                "<input type=\"hidden\" name=\".next\" value=\"" +
                HtmlEscape(Query(request, ".next")) +
                "\">\n"
                "<input type=\"text\" name=\"livedoor_id\">\n<input type=\"password\" name=\"password\">\n"
                "<input type=\"image\" src=\"/img/login.gif\" value=\"ログイン\" "
                "alt=\"ログイン\">\n</form></body></html>",
            "EUC-JP");
    });
    server().post(kMemberHost, "/login/index",
                  [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kAdminHost, "/cms/logout", [this](const RecordedRequest&) {
        return withoutSession(page(std::string(kHead) + "logout</body></html>", "EUC-JP"));
    });
    server().get(kAdminHost, "/cms/", [this](const RecordedRequest& request) { return home(request); });
    server().get(kAdminHost, "/cms/article/add",
                 [this](const RecordedRequest& request) { return articleForm(request); });
    server().post(kAdminHost, "/cms/article/add",
                  [this](const RecordedRequest& request) { return newArticle(request); });
    server().get(kAdminHost, "/cms/article/",
                 [this](const RecordedRequest& request) { return list(request); });
    server().get(kBlogHost, "/*", page("<html><body>myblog</body></html>", "EUC-JP"));
}

Reply LivedoorBlogFake::signIn(const RecordedRequest& request) {
    const auto form = DecodeUrlencoded(request.body);
    const auto id = form.find("livedoor_id");
    const auto password = form.find("password");
    const auto next = form.find(".next");
    // Any of the three fields missing, or a wrong account, gives an error page instead of a
    // redirect, so no ticket is handed out.
    if (id == form.end() || password == form.end() || next == form.end() ||
        !acceptsLogin(id->second, password->second))
        return page(std::string(kHead) + "<p class=\"error\">ログインできませんでした</p></body></html>",
                    "EUC-JP");
    return Reply::Redirect(next->second + "?ticket=" + kTicket);
}

Reply LivedoorBlogFake::home(const RecordedRequest& request) {
    // Either the fixed ticket or an existing session opens the home page; with neither, the client
    // is sent to the sign-in form.
    const bool ticket = Query(request, "ticket") == kTicket;
    if (!ticket && !signedIn(request))
        return Reply::Redirect(url(kMemberHost, "/login/"));
    const std::string blogId = account().blogId;
    Reply reply = page(std::string(kHead) + "<a href=\"/cms/article/?blog_id=" + blogId +
                           "\">記事の一覧</a>\n"
                           "<a href=\"/cms/article/add?blog_id=" +
                           blogId + "\">記事を書く</a>\n</body></html>",
                       "EUC-JP");
    // Only the ticket path adds the session, so a visit that was already signed in leaves its
    // session as it was.
    return ticket ? withSession(std::move(reply)) : reply;
}

bool LivedoorBlogFake::ownBlog(const RecordedRequest& request) const {
    // Both the session and a blog_id query equal to the account's blog id are needed; a right
    // session with another blog_id still gets the error page.
    return signedIn(request) && Query(request, "blog_id") == account().blogId;
}

Reply LivedoorBlogFake::articleForm(const RecordedRequest& request) {
    if (!ownBlog(request))
        return page(std::string(kHead) + "<p class=\"error\">ブログがありません</p></body></html>", "EUC-JP");
    // With the "form" marker dropped the form keeps its fields but is named OtherForm, so a client
    // looking for ArticleForm finds none.
    const std::string form = dropsMarkerOn("form") ? "name=\"OtherForm\"" : "name=\"ArticleForm\"";
    return page(
        std::string(kHead) + "<form " + form +
            " method=\"post\" action=\"/cms/article/add\">\n"
            "<select name=\"category_id1\">\n<option value=\"\">カテゴリー</option>\n"
            "<option value=\"101\">日記</option>\n<option value=\"102\">音楽 Music</option>\n</select>\n"
            "<textarea name=\"body\"></textarea>\n</form></body></html>",
        "EUC-JP");
}

Reply LivedoorBlogFake::newArticle(const RecordedRequest& request) {
    if (!signedIn(request))
        return Reply::Status(403, "no session");
    // The post is read as multipart using the request's own Content-Type, and blog_id is checked
    // from the body, not from the query.
    auto fields = DecodeMultipart(request.body, request.header("Content-Type"));
    if (fields["blog_id"] != account().blogId)
        return page(std::string(kHead) + "<p class=\"error\">ブログがありません</p></body></html>", "EUC-JP");
    // store builds the address from the number it passes, e.g. 3 gives "/archives/3.html" on the
    // blog host; an empty result means the post was refused.
    const std::string address =
        store(fields, [this](int n) { return url(kBlogHost, "/archives/" + std::to_string(n) + ".html"); });
    if (address.empty())
        return page(std::string(kHead) + "<p class=\"error\">投稿できませんでした</p></body></html>",
                    "EUC-JP");
    return page(std::string(kHead) + "投稿しました</body></html>", "EUC-JP");
}

Reply LivedoorBlogFake::list(const RecordedRequest& request) {
    if (!ownBlog(request))
        return page(std::string(kHead) + "<p class=\"error\">ブログがありません</p></body></html>", "EUC-JP");
    std::string html =
        std::string(kHead) + "<a href=\"http://help.livedoor.localhost/archives/help.html\">ヘルプ</a>\n";
    if (!dropsMarkerOn("list")) {
        html += "<table class=\"cmstable\">\n";
        const auto stored = entries();
        // Walks entries in reverse, so the last stored article is listed first; each link is the
        // stored address with "?ref=cms" appended.
        for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry)
            html += "<tr><td><a href=\"/cms/article/edit?id=1\">編集</a></td><td><a href=\"" +
                    entry->address + "?ref=cms\">記事</a></td></tr>\n";
        html += "</table>\n";
    }
    return page(html + "</body></html>", "EUC-JP");
}

} // namespace fakes
