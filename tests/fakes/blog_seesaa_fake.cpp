/*
 * Fakes the Seesaa blog CMS in UTF-8 on one host, with the blog itself on a second. Signing in
 * sets a session, and the switch, form, post, list and edit pages each check it. Switch also needs
 * the account's blog id and redirects to the goto path on the CMS host. Articles are kept through
 * BlogFake's store, and the list and edit pages number them from 1 in entries() order, so the id a
 * list link carries is the one editPage resolves to the stored address.
 */
#include "tests/fakes/blog_seesaa_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] = "<html><head><meta charset=\"UTF-8\"></head><body>\n";

// Gives the decoded query value for key, or an empty string when the key is absent.
std::string Query(const RecordedRequest& request, const std::string& key) {
    const auto fields = DecodeUrlencoded(request.query);
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// Builds a radio input whose id is the name, a hyphen and the value, e.g. "article__accept_tb-1".
std::string Radio(const std::string& name, const std::string& value) {
    return "<input type=\"radio\" name=\"" + name + "\" id=\"" + name + "-" + value + "\" value=\"" + value +
           "\">";
}

} // namespace

SeesaaBlogFake::SeesaaBlogFake() : BlogFake("") {
    server().get(kHost, "/pages/logout", [this](const RecordedRequest&) {
        return withoutSession(page(std::string(kHead) + "bye</body></html>", "UTF-8"));
    });
    server().get(kHost, "/cms/", [this](const RecordedRequest&) {
        return page(std::string(kHead) +
                        "<form method=\"post\" action=\"/cms/login\">\n<input type=\"text\" name=\"email\">\n"
                        "<input type=\"password\" name=\"password\">\n<input type=\"submit\" "
                        "value=\"サインイン\">\n</form></body></html>",
                    "UTF-8");
    });
    server().post(kHost, "/cms/login", [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kHost, "/cms/home", [this](const RecordedRequest&) {
        return page(std::string(kHead) + "home</body></html>", "UTF-8");
    });
    server().get(kHost, "/cms/home/switch",
                 [this](const RecordedRequest& request) { return switchBlog(request); });
    server().get(kHost, "/cms/article/regist/input",
                 [this](const RecordedRequest& request) { return articleForm(request); });
    server().post(kHost, "/cms/article/regist/input",
                  [this](const RecordedRequest& request) { return newArticle(request); });
    server().get(kHost, "/cms/article/edit/list",
                 [this](const RecordedRequest& request) { return list(request); });
    server().get(kHost, "/cms/article/edit/input",
                 [this](const RecordedRequest& request) { return editPage(request); });
    server().get(kBlogHost, "/*", page("<html><body>myblog</body></html>", "UTF-8"));
}

Reply SeesaaBlogFake::signIn(const RecordedRequest& request) {
    const auto form = DecodeUrlencoded(request.body);
    const auto email = form.find("email");
    const auto password = form.find("password");
    if (email == form.end() || password == form.end() || !acceptsLogin(email->second, password->second))
        return page(std::string(kHead) + "<p class=\"error\">サインインできませんでした</p></body></html>",
                    "UTF-8");
    return withSession(Reply::Redirect(url(kHost, "/cms/home")));
}

Reply SeesaaBlogFake::switchBlog(const RecordedRequest& request) {
    if (!signedIn(request) || Query(request, "blog_id") != account().blogId)
        return page(std::string(kHead) + "<p class=\"error\">ブログを選べません</p></body></html>", "UTF-8");
    // The goto value is used as a path on kHost, e.g. goto "/cms/article/regist/input" redirects
    // to the article form.
    return Reply::Redirect(url(kHost, Query(request, "goto")));
}

Reply SeesaaBlogFake::articleForm(const RecordedRequest& request) {
    if (!signedIn(request))
        return Reply::Redirect(url(kHost, "/cms/"));
    // With the "form" marker the subject textarea is named article__title, so list, which reads
    // article__subject, shows empty titles for such posts.
    const std::string subject = dropsMarkerOn("form") ? "article__title" : "article__subject";
    // The comment and trackback radios are not in the served form; the script inserts them into
    // #more only after the showHideTrigger element is clicked, while the convert_breaks radios are
    // there from the start.
    const std::string hidden = Radio("article__accept_comment", "1") + Radio("article__accept_comment", "0") +
                               Radio("article__accept_tb", "1") + Radio("article__accept_tb", "0");
    return page(std::string(kHead) +
                    "<form method=\"post\" action=\"/cms/article/regist/input\">\n"
                    "<textarea name=\"" +
                    subject +
                    "\"></textarea>\n"
                    "<select name=\"article__category_id\">\n<option value=\"11\">未分類</option>\n"
                    "<option value=\"12\">音楽 Music</option>\n</select>\n<textarea "
                    "name=\"article__body\"></textarea>\n" +
                    Radio("article__convert_breaks", "1") + Radio("article__convert_breaks", "0") +
                    "\n<div class=\"showHideTrigger rssht\">詳細設定</div>\n<div id=\"more\"></div>\n"
                    "<input type=\"submit\" value=\"保存\">\n</form>\n<script>\n"
                    "document.querySelector('.showHideTrigger').addEventListener('click', function () {\n"
                    "  document.getElementById('more').innerHTML = '" +
                    hidden + "';\n});\n</script>\n</body></html>",
                "UTF-8");
}

Reply SeesaaBlogFake::newArticle(const RecordedRequest& request) {
    if (!signedIn(request))
        return Reply::Status(403, "no session");
    // The body is read as urlencoded; store passes the number for the address, e.g. 2 gives
    // "/article/2.html" on the blog host.
    const std::string address = store(DecodeUrlencoded(request.body), [this](int n) {
        return url(kBlogHost, "/article/" + std::to_string(n) + ".html");
    });
    if (address.empty())
        return page(std::string(kHead) + "<p class=\"error\">保存できませんでした</p></body></html>",
                    "UTF-8");
    return page(std::string(kHead) + "<div class=\"main_finished\">保存しました</div></body></html>",
                "UTF-8");
}

Reply SeesaaBlogFake::list(const RecordedRequest& request) {
    if (!signedIn(request))
        return Reply::Redirect(url(kHost, "/cms/"));
    std::string html = std::string(kHead) + "<table>\n";
    const auto stored = entries();
    // Counts down from the number of entries, so the last entry in entries() comes first; with
    // three entries the links are input?id=3, then 2, then 1.
    for (int n = static_cast<int>(stored.size()); n >= 1; --n) {
        const auto subject = stored[n - 1].fields.find("article__subject");
        // A post without article__subject gets an empty title; the subject is escaped for both the
        // title attribute and the link text.
        const std::string title = HtmlEscape(subject == stored[n - 1].fields.end() ? "" : subject->second);
        html += "<tr><td class=\"wordlimit\"><a href=\"input?id=" + std::to_string(n) + "\" title=\"" +
                title + "\">" + title + "</a></td></tr>\n";
    }
    return page(html + "</table></body></html>", "UTF-8");
}

Reply SeesaaBlogFake::editPage(const RecordedRequest& request) {
    const auto stored = entries();
    const std::string id = Query(request, "id");
    // The id is compared as text, so "02" matches no entry; signed-out requests and unknown ids
    // both fall through to the error page.
    for (std::size_t n = 1; n <= stored.size(); ++n) {
        if (signedIn(request) && id == std::to_string(n))
            return page(std::string(kHead) + "<p class=\"link_viewarticle\"><a href=\"" +
                            stored[n - 1].address + "?from=cms\">記事を見る</a></p></body></html>",
                        "UTF-8");
    }
    return page(std::string(kHead) + "<p class=\"error\">記事がありません</p></body></html>", "UTF-8");
}

} // namespace fakes
