/*
 * Serves the FC2 fake. Sign-in on the secure host sets the shared cookie, and /control.php on
 * three hosts dispatches by method and mode to the editor, a new entry or the list. The editor
 * kind chosen by setEditor picks the editor's markup and its character set, and the list's set as
 * well. Posts are checked against the editor's hidden tokens before BlogFake::store keeps them,
 * and the list shows the stored entries newest first.
 */
#include "tests/fakes/blog_fc2_fake.h"

namespace fakes {

namespace {

std::string QueryValue(std::string_view query, std::string_view key) {
    const auto fields = DecodeUrlencoded(query);
    const auto found = fields.find(std::string(key));
    return found == fields.end() ? std::string() : found->second;
}

} // namespace

Fc2BlogFake::Fc2BlogFake() : BlogFake(".fc2.localhost") {
    server().get(kAccountHost, "/logout.php", [this](const RecordedRequest&) {
        return withoutSession(page("<html><body>logout</body></html>", "UTF-8"));
    });
    server().post(kSignInHost, "/index.php", [this](const RecordedRequest& request) {
        const auto form = DecodeUrlencoded(request.body);
        // Both fields must be present before at() reads them, and the query must carry mode=login;
        // otherwise the login fails.
        const bool known =
            form.count("email") && form.count("pass") && QueryValue(request.query, "mode") == "login";
        if (!known || !acceptsLogin(form.at("email"), form.at("pass")))
            return page("<html><body><p class=\"error\">ログインできませんでした</p></body></html>", "UTF-8");
        return withSession(page("<html><body>ok</body></html>", "UTF-8"));
    });
    server().get(kSignInHost, "/", [this](const RecordedRequest& request) {
        // Signed in and asked with done=blog, the root redirects to the admin list. Any other case
        // serves the login page again, with no error marker.
        if (!signedIn(request) || QueryValue(request.query, "done") != "blog")
            return page("<html><body><form action=\"/index.php\">login</form></body></html>", "UTF-8");
        return Reply::Redirect(url(kAdminHost, "/control.php?mode=control&process=entry"));
    });
    server().get(kPortalHost, "/", page("<html><body>FC2 blog</body></html>", "UTF-8"));
    // The same handler answers any method on each of the three hosts, so the newer editor's form
    // action on the portal host reaches it too.
    for (const char* host : {kPortalHost, kAdminHost, kControlHost})
        server().on("*", host, "/control.php",
                    [this](const RecordedRequest& request) { return control(request); });
    server().get(kBlogHost, "/*", page("<html><body>myblog</body></html>", "UTF-8"));
}

void Fc2BlogFake::setEditor(Editor editor) {
    std::lock_guard lock(mutex_);
    editor_ = editor;
}

std::string Fc2BlogFake::charset() const {
    std::lock_guard lock(mutex_);
    // Only the older EUC-JP editor uses EUC-JP; the other two use UTF-8.
    return editor_ == Editor::OlderEucJp ? "EUC-JP" : "UTF-8";
}

Reply Fc2BlogFake::control(const RecordedRequest& request) {
    // Signed out, every mode redirects to the sign-in host.
    if (!signedIn(request))
        return Reply::Redirect(url(kSignInHost, "/"));
    const std::string mode = QueryValue(request.query, "mode");
    if (request.method == "POST" && mode == "editor")
        return newEntry(request);
    if (mode == "editor")
        return editorPage();
    // Any other mode, or none at all, gets the list.
    return listPage();
}

Reply Fc2BlogFake::editorPage() const {
    Editor editor;
    {
        // editor_ is copied once under the lock so that the markup and the charset passed to page
        // agree even if setEditor runs meanwhile.
        std::lock_guard lock(mutex_);
        editor = editor_;
    }
    std::string html;
    // The tokens are HTML-escaped into the value attributes; a post must send them back decoded
    // for newEntry to accept them.
    const std::string tokens = "<INPUT type=hidden name=\"entry[sessid]\" value=\"" + HtmlEscape(kSessid) +
                               "\">\n<INPUT type=hidden name=\"entry[sespsd]\" value=\"" +
                               HtmlEscape(kSespsd) + "\">\n<INPUT type=hidden name=\"checkid\" value=\"" +
                               HtmlEscape(kCheckid) + "\">\n";
    if (editor == Editor::Newer) {
        // The newer editor posts to the portal host's absolute address.
        html = "<html><head><meta charset=\"utf-8\"><title>新しい記事</title></head><body>\n"
               "<form name=\"newentry\" method=\"post\" action=\"" +
               url(kPortalHost, "/control.php") + "\">\n" + tokens +
               "<select name=\"entry[category]\"><option value=\"0\">なし</option><option "
               "value=\"12\">Music</option></select>\n"
               "</form></body></html>";
    } else {
        const std::string set = editor == Editor::OlderEucJp ? "euc-jp" : "utf-8";
        // The older editors post to a relative address, where "&amp;" in the attribute stands for
        // the query's '&'.
        html = "<html><head>\n<meta content=\"text/html; charset=" + set +
               "\" http-equiv=Content-Type>\n"
               "<title>記事の作成</title>\n</head><body>\n"
               "<FORM name=entry method=post action=\"control.php?mode=editor&amp;process=new\">\n" +
               tokens +
               "<SELECT name=entry[category]>\n<OPTION value=0>カテゴリなし\n<OPTION value=7>日記\n"
               "<OPTION value=12 selected>Music\n<OPTION value=15>Musical\n</SELECT>\n<TEXTAREA "
               "name=\"entry[body]\"></TEXTAREA>\n</FORM></body></html>";
    }
    // Replaces the page whatever the editor kind; the text is still sent in the editor's set.
    if (dropsMarkerOn("editor"))
        html = "<html><head><meta content=\"text/html; charset=utf-8\" http-equiv=Content-Type></head>"
               "<body>メンテナンス中</body></html>";
    return page(html, editor == Editor::OlderEucJp ? "EUC-JP" : "UTF-8");
}

Reply Fc2BlogFake::listPage() const {
    const std::string set = charset() == "EUC-JP" ? "euc-jp" : "utf-8";
    std::string html = "<html><head>\n<meta content=\"text/html; charset=" + set +
                       "\" http-equiv=Content-Type>\n<title>記事の一覧</title>\n</head><body>\n"
                       "<a href=\"http://help.fc2.localhost/manual\">ヘルプ</a>\n";
    // The help link sits outside the "oldlog_list" block, which the "list" knob removes along with
    // every entry link.
    if (!dropsMarkerOn("list")) {
        html += "<div class=\"oldlog_list\"><ul>\n";
        const auto stored = entries();
        // Walks the entries backward so that the newest comes first.
        for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry)
            html += "<li><a href=\"" + entry->address + "\">entry</a></li>\n";
        html += "</ul></div>\n";
    }
    return page(html + "</body></html>", charset());
}

Reply Fc2BlogFake::newEntry(const RecordedRequest& request) {
    auto fields = DecodeUrlencoded(request.body);
    // operator[] adds any missing key to this copy as ""; such a post fails the check, so nothing
    // is stored.
    const bool tokensBack = fields["entry[sessid]"] == kSessid && fields["entry[sespsd]"] == kSespsd &&
                            fields["checkid"] == kCheckid;
    const std::string address =
        tokensBack
            ? store(fields,
                    [this](int n) { return url(kBlogHost, "/blog-entry-" + std::to_string(n) + ".html"); })
            : std::string();
    // Empty when a token is wrong or when refusePost refuses the store; both cases give the same
    // error page.
    if (address.empty())
        return page("<html><body><p class=\"error\">不正な操作です</p></body></html>", "UTF-8");
    return page("<html><body>保存しました</body></html>", "UTF-8");
}

} // namespace fakes
