/*
 * Fakes the 269g blog service on top of BlogFake. The constructor registers one handler per host
 * and path, and every page is UTF-8 text built on kHead. Sign-in goes from signInPage, which
 * checks the return path, to auth, which checks the returned address and starts the session.
 * blogHome, articleForm, newArticle and list refuse a request that is not signedIn. Pages change
 * their markers when dropsMarkerOn names them. onArticle_ is set from the test and read on the
 * server's thread, so both sides take mutex_.
 */
#include "tests/fakes/blog_269g_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"></head><body>\n";
constexpr char kFormPath[] = "/pages/my/blog/article/regist/input";

// A missing key gives an empty string, which then fails every comparison the callers make.
std::string Query(const RecordedRequest& request, const std::string& key) {
    const auto fields = DecodeUrlencoded(request.query);
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

} // namespace

G269BlogFake::G269BlogFake() : BlogFake(".269g.localhost") {
    // Logging out answers with a page that also ends the session.
    server().get(kServiceHost, "/pages/logout", [this](const RecordedRequest&) {
        return withoutSession(page(std::string(kHead) + "ログアウトしました</body></html>", "UTF-8"));
    });
    server().get(kServiceHost, "/", page(std::string(kHead) + "269g</body></html>", "UTF-8"));
    server().get(kServiceHost, "/pages/login/auth",
                 [this](const RecordedRequest& request) { return signInPage(request); });
    server().post(kMemberHost, "/pages/openid/auth", [this](const RecordedRequest& request) { return auth(request); });
    server().get(kServiceHost, "/pages/my/home/", page(std::string(kHead) + "マイページ</body></html>", "UTF-8"));
    server().get(kServiceHost, "/pages/my/blog/home/",
                 [this](const RecordedRequest& request) { return blogHome(request); });
    server().get(kServiceHost, kFormPath, [this](const RecordedRequest& request) { return articleForm(request); });
    server().post(kServiceHost, kFormPath, [this](const RecordedRequest& request) { return newArticle(request); });
    server().get(kServiceHost, "/pages/my/blog/article/edit/list",
                 [this](const RecordedRequest& request) { return list(request); });
    // Any path on the blog host gets the same page.
    server().get(kBlogHost, "/*", page("<html><body>myblog</body></html>", "UTF-8"));
}

std::string G269BlogFake::articleAddress(int n) const {
    // The n-th article gets 5000 + n; for n = 3 that is /article/5003.html on the blog host.
    return url(kBlogHost, "/article/" + std::to_string(5000 + n) + ".html");
}

std::string G269BlogFake::returnTo() const {
    return url(kServiceHost, "/pages/my/home/?justloggedin=1&via=openid");
}

void G269BlogFake::setOnArticle(std::function<void()> onArticle) {
    std::lock_guard lock(mutex_);
    onArticle_ = std::move(onArticle);
}

Reply G269BlogFake::refusal(const std::string& text) const {
    return page(std::string(kHead) + "<p class=\"error\">" + text + "</p></body></html>", "UTF-8");
}

Reply G269BlogFake::signInPage(const RecordedRequest& request) const {
    // Only the exact return path is accepted; the sign-in page then hands out returnTo(), the same
    // path with "&via=openid" added.
    if (Query(request, "return_path") != url(kServiceHost, "/pages/my/home/?justloggedin=1"))
        return refusal("戻り先が違います");
    return page(std::string(kHead) + "<form method=\"post\" action=\"" + url(kMemberHost, "/pages/openid/auth") +
                    "\">\n<input type=\"hidden\" name=\"return_to\" value=\"" + HtmlEscape(returnTo()) +
                    "\">\n<input type=\"text\" name=\"email\">\n<input type=\"password\" name=\"password\">\n"
                    "</form></body></html>",
                "UTF-8");
}

Reply G269BlogFake::auth(const RecordedRequest& request) {
    auto form = DecodeUrlencoded(request.body);
    // The form map is not const, so a missing field reads as empty and fails the return_to check.
    if (!acceptsLogin(form["email"], form["password"]) || form["return_to"] != returnTo())
        return refusal("ログインできませんでした");
    // Redirects to the sent return_to, which has just been checked to equal returnTo().
    return withSession(Reply::Redirect(form["return_to"]));
}

Reply G269BlogFake::blogHome(const RecordedRequest& request) const {
    if (!signedIn(request) || Query(request, "blog_id") != account().blogId)
        return refusal("ブログがありません");
    // goto is a path, joined to the service host.
    return Reply::Redirect(url(kServiceHost, Query(request, "goto")));
}

Reply G269BlogFake::articleForm(const RecordedRequest& request) const {
    if (!signedIn(request))
        return refusal("ログインしてください");
    // With the "form" marker dropped, the form is named "otherform", so a client looking for
    // "myform" finds none.
    const std::string form = dropsMarkerOn("form") ? "name=\"otherform\"" : "name=\"myform\"";
    Reply reply = page(std::string(kHead) + "<form " + form + " method=\"post\" action=\"" + kFormPath +
                    "\" enctype=\"multipart/form-data\">\n"
                    "<input type=\"text\" name=\"article__subject\">\n"
                    "<select name=\"article__category_id\" id=\"category\">\n"
                    "<option value=\"700\" selected>未分類</option>\n<option value=\"701\">日記</option>\n"
                    "<option value=\" 702 \">音楽 Music</option>\n</select>\n"
                    "<textarea name=\"article__body\"></textarea>\n</form></body></html>",
                "UTF-8");
    if (dropsMarkerOn("undecodable"))
        reply.body += "\xff\xfe";
    return reply;
}

Reply G269BlogFake::newArticle(const RecordedRequest& request) {
    std::function<void()> onArticle;
    {
        std::lock_guard lock(mutex_);
        // The callback is copied under the lock and called outside it, so a callback that blocks
        // or calls setOnArticle cannot deadlock the server.
        onArticle = onArticle_;
    }
    if (onArticle)
        onArticle();
    if (!signedIn(request))
        return refusal("ログインしてください");
    // The body is decoded with the boundary from the request's Content-Type.
    auto fields = DecodeMultipart(request.body, request.header("Content-Type"));
    if (fields["article__blog_id"] != account().blogId)
        return refusal("ブログがありません");
    // An empty address from store means the article was not stored.
    if (store(fields, [this](int n) { return articleAddress(n); }).empty())
        return refusal("投稿できませんでした");
    const std::string marker = dropsMarkerOn("finish") ? "\"message\"" : "\"finishMessage\"";
    return page(std::string(kHead) + "<div id=" + marker + ">記事を投稿しました</div></body></html>", "UTF-8");
}

Reply G269BlogFake::list(const RecordedRequest& request) const {
    if (!signedIn(request))
        return refusal("ログインしてください");
    // The menu link uses the same edit address as the rows, so only links inside the list rows are
    // articles.
    std::string html = std::string(kHead) + "<p class=\"menu\"><a href=\"/pages/my/blog/article/edit/input?id=9\">"
                                            "ヘルプ</a></p>\n<table>\n";
    const auto stored = entries();
    // Counting down from the last index gives newest first; "i-- > 0" stops after index 0 without
    // the unsigned index wrapping.
    for (std::size_t i = stored.size(); i-- > 0;) {
        // With three entries the rows read 5003, 5002, 5001; the "id" marker blanks only the first
        // row, the newest.
        const std::string id = dropsMarkerOn("id") && i + 1 == stored.size() ? " " : std::to_string(5001 + i);
        const std::string cls = dropsMarkerOn("list") ? "list-row" : "list-body";
        html += "<tr class=\"" + cls + "\"><td><a href=\"/pages/my/blog/article/edit/input?id=" + id +
                "\">記事</a></td></tr>\n";
    }
    return page(html + "</table></body></html>", "UTF-8");
}

} // namespace fakes
