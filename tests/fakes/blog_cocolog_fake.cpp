/*
 * Serves the Cocolog fake. The constructor maps each host and path to a handler. Sign-in sets the
 * shared session cookie, and the admin handlers check that cookie together with the account's
 * blogId before they show the editor, the list or the dashboard. A save checks the form's hidden
 * tokens and stores the entry through BlogFake::store. It answers with a page that refreshes to
 * the view of the saved entry, whose editor writes the permalink in the form chosen by
 * setPermalink. Knobs from BlogFake choose which pages lose their marker or get slow.
 */
#include "tests/fakes/blog_cocolog_fake.h"

#include <cstdlib>

namespace fakes {

namespace {

constexpr char kHead[] = "<html><head><meta charset=\"UTF-8\"></head><body>\n";
constexpr char kEnd[] = "</body></html>";

// Returns the key's decoded value, or "" when the key is missing, so a missing parameter and an
// empty one look the same.
std::string QueryValue(std::string_view query, const std::string& key) {
    const auto fields = DecodeUrlencoded(query);
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

// The value is HTML-escaped so that tokens holding & or " stay whole in the attribute. The client
// must send back the decoded constant to pass the checks in signIn and save.
std::string Hidden(const std::string& name, const std::string& value) {
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + HtmlEscape(value) + "\">\n";
}

std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

// Puts a backslash before each '/', as JSON may write it: "a/b" becomes "a\/b".
std::string EscapeSlashes(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '/')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

} // namespace

// The ".cocolog.localhost" domain lets the one sid cookie reach the sign-in, portal and admin
// hosts alike.
CocologBlogFake::CocologBlogFake() : BlogFake(".cocolog.localhost") {
    // Redirects to the decoded url parameter; logoutAddress builds the address this route expects.
    server().get(kSignInHost, "/redirect", [](const RecordedRequest& request) {
        return Reply::Redirect(QueryValue(request.query, "url"));
    });
    server().post(kSignInHost, "/pub/login.cgi",
                  [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kPortalHost, "/login/", [this](const RecordedRequest&) {
        return page(std::string(kHead) + "<form method=\"post\" action=\"" +
                        url(kSignInHost, "/pub/login.cgi") + "\">\n" + Hidden("csrf", kCsrf) +
                        Hidden("back", kBack) + "<input type=\"text\" name=\"username\">\n</form>" + kEnd,
                    "UTF-8");
    });
    server().get(kAdminHost, "/t/app", [this](const RecordedRequest& request) { return adminApp(request); });
    server().get(kAdminHost, "/t/app/weblog/manage", [this](const RecordedRequest& request) {
        // A signed-in request for another blog's id gets the same redirect as a signed-out one.
        if (!signedIn(request) || QueryValue(request.query, "blog_id") != account().blogId)
            return Reply::Redirect(url(kPortalHost, "/login/"));
        return page(std::string(kHead) + "ダッシュボード" + kEnd, "UTF-8");
    });
    server().get(kAdminHost, "/t/app/weblog/post",
                 [this](const RecordedRequest& request) { return weblogPost(request); });
    server().post(kAdminHost, "/t/app/weblog/post",
                  [this](const RecordedRequest& request) { return save(request); });
    server().get(kBlogHost, "/*", page("<html><body>myblog</body></html>", "UTF-8"));
}

std::string CocologBlogFake::logoutAddress() const {
    std::string target = url(kAdminHost, "/t/app?__mode=logout");
    std::string encoded;
    for (char c : target) {
        // Only : / ? = & are encoded, as %XX with upper-case hex, so ':' (0x3A) becomes "%3A". The
        // target then passes through DecodeUrlencoded in the /redirect route as one value and
        // comes back unchanged.
        if (c == ':' || c == '/' || c == '?' || c == '=' || c == '&') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            encoded += '%';
            encoded += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            encoded += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            encoded += c;
        }
    }
    return url(kSignInHost, "/redirect?url=" + encoded);
}

void CocologBlogFake::setPermalink(Permalink form) {
    std::lock_guard lock(mutex_);
    permalink_ = form;
}

Reply CocologBlogFake::signIn(const RecordedRequest& request) {
    // The session starts only when the service parameter and all three hidden fields come back
    // with their exact decoded values and the account matches. Any miss gives the same error page,
    // with no cookie.
    const auto form = DecodeUrlencoded(request.body);
    const bool tokensBack = QueryValue(request.query, "service") == "cocologin" &&
                            Field(form, "op") == "login" && Field(form, "back") == kBack &&
                            Field(form, "csrf") == kCsrf;
    if (!tokensBack || !acceptsLogin(Field(form, "username"), Field(form, "password")))
        return page(std::string(kHead) + "<p class=\"error\">ログインできませんでした</p>" + kEnd, "UTF-8");
    return withSession(page(std::string(kHead) + "ログインしました" + kEnd, "UTF-8"));
}

Reply CocologBlogFake::adminApp(const RecordedRequest& request) {
    // Logout needs no session and always clears the cookie; any other mode on this path is a 404.
    if (QueryValue(request.query, "__mode") == "logout")
        return withoutSession(page(std::string(kHead) + "ログアウトしました" + kEnd, "UTF-8"));
    return Reply::Status(404, "no such mode");
}

Reply CocologBlogFake::weblogPost(const RecordedRequest& request) {
    if (!signedIn(request) || QueryValue(request.query, "blog_id") != account().blogId)
        return Reply::Redirect(url(kPortalHost, "/login/"));
    // A signed-in editor request with no known mode gets the empty editor.
    const std::string mode = QueryValue(request.query, "__mode");
    if (mode == "list_entries")
        return page(std::string(kHead) + "<table class=\"entry-listing\"></table>" + kEnd, "UTF-8");
    if (mode == "view")
        return savedEditor(QueryValue(request.query, "id"));
    return editorPage("");
}

Reply CocologBlogFake::editorPage(const std::string& extra) const {
    // This check comes first, so on every later path the "<form" search below finds the form.
    if (dropsMarkerOn("editor"))
        return page(std::string(kHead) + "メンテナンス中" + kEnd, "UTF-8");
    // A byte that cannot start a UTF-8 character, in the middle of the page.
    const std::string broken = dropsMarkerOn("undecodable") ? "\xff" : "";
    Reply reply =
        page(std::string(kHead) + extra +
                 "<form name=\"entry_form\" method=\"post\" action=\"/t/app/weblog/post\">\n" +
                 Hidden("author_id", kAuthorId) + Hidden("blog_id", account().blogId) +
                 Hidden("status_old", "1") + Hidden("magic_token", kMagicToken) + Hidden("add_photo_id", "") +
                 "<select class=\"category\" name=\"category_id\">\n"
                 "<option value=\"0\">カテゴリーが選択されていません</option>\n"
                 "<option value=\" 11 \">Music</option>\n<option value=\"12\">日記</option>\n</select>\n"
                 "<textarea name=\"text\"></textarea>\n</form>" +
                 kEnd,
             "UTF-8");
    // The insert happens after page() has converted the text, so the byte reaches the body as it
    // is. Without the knob an empty string is inserted and the page is unchanged.
    reply.body.insert(reply.body.find("<form"), broken);
    return reply;
}

Reply CocologBlogFake::savedEditor(const std::string& id) const {
    const auto stored = entries();
    // A non-numeric id parses as 0, and an id past the stored count finds nothing; both give an
    // empty permalink. For example, id "2" with two entries stored gives the second entry's
    // address.
    const std::size_t n = std::strtoul(id.c_str(), nullptr, 10);
    const std::string address = n >= 1 && n <= stored.size() ? stored[n - 1].address : std::string();
    Permalink form;
    {
        // Copied under the lock so that setPermalink on another thread cannot change it during the
        // read.
        std::lock_guard lock(mutex_);
        form = permalink_;
    }
    // The id is written into the JSON unquoted, exactly as received.
    std::string json = "{\"id\":" + id;
    if (!dropsMarkerOn("permalink")) {
        switch (form) {
        case Permalink::Plain:
            json += ",\"permalink\":\"" + address + "\"";
            break;
        case Permalink::EscapedHttps:
            json += ",\"permalink\": \"" + EscapeSlashes("https" + address.substr(4)) + "\"";
            break;
        case Permalink::NotAnAddress:
            json += ",\"permalink\":\"\",\"help\":\"" + url(kPortalHost, "/help/") + "\"";
            break;
        }
    }
    return editorPage("<p>保存しました</p>\n<script>var savedEntry = " + json + "};</script>\n");
}

Reply CocologBlogFake::save(const RecordedRequest& request) {
    auto fields = DecodeUrlencoded(request.body);
    // The session and every token must come back; otherwise nothing is stored.
    const bool tokensBack = signedIn(request) && Field(fields, "__mode") == "save_entry" &&
                            Field(fields, "author_id") == kAuthorId &&
                            Field(fields, "blog_id") == account().blogId &&
                            Field(fields, "magic_token") == kMagicToken;
    std::string id;
    // The lambda runs inside store while mutex_ is held, so it calls only url(); calling account()
    // there would lock the non-recursive mutex_ again. It sets id only when the entry is stored,
    // with n counting from 1.
    const std::string address = tokensBack ? store(fields,
                                                   [this, &id](int n) {
                                                       id = std::to_string(n);
                                                       return url(kBlogHost, "/2024/05/post-" + id + ".html");
                                                   })
                                           : std::string();
    // Empty both when the tokens fail and when the refusePost knob refuses the store.
    if (address.empty())
        return editorPage("<p class=\"error\">保存できませんでした</p>\n");
    const std::string view =
        url(kAdminHost, "/t/app/weblog/post?__mode=view&id=" + id + "&blog_id=" + account().blogId);
    // Refreshes after one second to the saved entry's view; the "saved" knob leaves the page with
    // no refresh.
    const std::string refresh =
        dropsMarkerOn("saved") ? "" : "<meta http-equiv=\"refresh\" content=\"1;URL=" + view + "\">";
    return page("<html><head><meta charset=\"UTF-8\">" + refresh +
                    "</head><body>保存しています...</body></html>",
                "UTF-8");
}

} // namespace fakes
