/*
 * Serves the Jugem fake, with every page in EUC-JP. The portal root shows the login form, or a
 * logout link when signed in. A login post starts the session unless refuseSignIns still has
 * refusals left. On the blog host, /manage/ shows the editor or the entry list by mode and takes
 * new entries. BlogFake::store keeps those entries with addresses from entryAddress, and
 * answerGatewayTimeOut turns the post's answer into a 504.
 */
#include "tests/fakes/blog_jugem_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=EUC-JP\"></head><body>\n";
// A named image button of another form comes first; the login click must pass over it.
constexpr char kLoginForm[] =
    "<form method=\"get\" action=\"/help\"><input type=\"image\" name=\"help\" value=\"ログイン\"></form>\n"
    "<form name=\"login_form\" method=\"post\" action=\"/?mode=login\">\n"
    "<input type=\"text\" name=\"account_name\">\n<input type=\"password\" name=\"password\">\n"
    "<input type=\"image\" src=\"/img/login.gif\" value=\"ログイン\">\n</form>\n";

// A missing mode gives "", which matches none of the modes the handlers test.
std::string Mode(const RecordedRequest& request) {
    return DecodeUrlencoded(request.query)["mode"];
}

// Takes everything after "?eid=", so ".../?eid=5" gives "5"; an address without it gives "".
std::string EntryIdOf(const std::string& address) {
    const std::size_t at = address.find("?eid=");
    return at == std::string::npos ? std::string() : address.substr(at + 5);
}

} // namespace

JugemBlogFake::JugemBlogFake() : BlogFake(".jugem.localhost") {
    // The blog's own pages; the routes added later take the admin pages.
    server().get(kBlogHost, "/*", page(std::string(kHead) + "myblog</body></html>", "EUC-JP"));
    server().get(kPortalHost, "/", [this](const RecordedRequest& request) { return portal(request); });
    server().post(kPortalHost, "/", [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kBlogHost, "/manage/", [this](const RecordedRequest& request) { return manage(request); });
    server().post(kBlogHost, "/manage/",
                  [this](const RecordedRequest& request) { return newEntry(request); });
}

void JugemBlogFake::refuseSignIns(int count) {
    std::lock_guard lock(mutex_);
    refusedSignIns_ = count;
}

void JugemBlogFake::answerGatewayTimeOut(bool on) {
    std::lock_guard lock(mutex_);
    gatewayTimeOut_ = on;
}

std::string JugemBlogFake::entryAddress(int id) const {
    return url(kBlogHost, "/?eid=" + std::to_string(id));
}

Reply JugemBlogFake::portal(const RecordedRequest& request) {
    if (Mode(request) == "logout")
        return withoutSession(page(std::string(kHead) + "ログアウトしました</body></html>", "EUC-JP"));
    if (signedIn(request))
        return page(std::string(kHead) + "<a href=\"/?mode=logout\">ログアウト</a></body></html>", "EUC-JP");
    return page(std::string(kHead) + kLoginForm + "</body></html>", "EUC-JP");
}

Reply JugemBlogFake::signIn(const RecordedRequest& request) {
    auto form = DecodeUrlencoded(request.body);
    // Every post to the portal root uses up a refusal, even one with a wrong mode or password. For
    // example, refuseSignIns(2) refuses the first two posts and judges the third by the account.
    bool refused = false;
    {
        std::lock_guard lock(mutex_);
        if (refusedSignIns_ > 0) {
            --refusedSignIns_;
            refused = true;
        }
    }
    if (Mode(request) != "login" || refused || !acceptsLogin(form["account_name"], form["password"]))
        return page(std::string(kHead) + "<p class=\"error\">ログインできませんでした</p>\n" + kLoginForm +
                        "</body></html>",
                    "EUC-JP");
    // A successful login redirects back to the portal root, carrying the cookie.
    return withSession(Reply::Redirect(url(kPortalHost, "/")));
}

Reply JugemBlogFake::manage(const RecordedRequest& request) {
    const std::string mode = Mode(request);
    // Logout is checked before the session, so it also works when signed out.
    if (mode == "logout")
        return withoutSession(page(std::string(kHead) + "ログアウトしました</body></html>", "EUC-JP"));
    if (!signedIn(request))
        return Reply::Redirect(url(kPortalHost, "/"));
    if (mode == "entries")
        return list();
    if (mode == "write")
        return editor();
    return Reply::Status(404, "no such mode");
}

Reply JugemBlogFake::editor() const {
    // The "editor" knob keeps the form but points its action at mode=edit, which newEntry answers
    // with a 404.
    const std::string action = dropsMarkerOn("editor") ? "./?mode=edit" : "./?mode=write&view=simple";
    return page(std::string(kHead) + "<form name=\"entry\" method=\"post\" action=\"" + action +
                    "\">\n"
                    "<select name=\"theme_id\"><option value=\"9\">音楽 Music テーマ</option></select>\n"
                    "<select name=\"category_id\">\n"
                    "<option value=\"31\">指定なし</option>\n<option value=\"101\">日記</option>\n"
                    "<option value=\"7&8\">旅行</option>\n<option value=\" 102 \">音楽 Music</option>\n"
                    "<option value=\"103\">Music 2</option>\n</select>\n"
                    "<select name=\"mono\"><option value=\"5\">Music</option></select>\n"
                    "<textarea name=\"description\"></textarea>\n</form></body></html>",
                "EUC-JP");
}

Reply JugemBlogFake::list() const {
    // A link outside the list form that the read-back must pass over.
    std::string html = std::string(kHead) + "<a href=\"./?mode=write&eid=9\">ヘルプ</a>\n" +
                       "<form name=\"listform\" method=\"post\" action=\"./?mode=entries\">\n";
    if (!dropsMarkerOn("list")) {
        const auto stored = entries();
        // Walks the entries backward, newest first. Each link carries the id taken from the
        // entry's address, so an added entry with another address shape gets an empty eid.
        for (auto entry = stored.rbegin(); entry != stored.rend(); ++entry)
            html += "<a href=\"./?mode=write&eid=" + EntryIdOf(entry->address) + "&view=simple\">編集</a>\n";
    }
    return page(html + "</form></body></html>", "EUC-JP");
}

Reply JugemBlogFake::newEntry(const RecordedRequest& request) {
    if (!signedIn(request))
        return Reply::Status(403, "no session");
    const auto query = DecodeUrlencoded(request.query);
    // Only mode=write in the query takes a post.
    if (query.count("mode") == 0 || query.at("mode") != "write")
        return Reply::Status(404, "no such mode");
    const std::string address =
        store(DecodeUrlencoded(request.body), [this](int n) { return entryAddress(kFirstEntryId + n); });
    bool gateway = false;
    {
        std::lock_guard lock(mutex_);
        gateway = gatewayTimeOut_;
    }
    // This switch is checked before the stored address, so with both it and refusePost set, the
    // answer is a 504.
    if (gateway)
        return Reply::Status(504, "<html><body><h1>504 Gateway Time-out</h1></body></html>");
    if (address.empty())
        return page(std::string(kHead) + "<p class=\"error\">投稿できませんでした</p></body></html>",
                    "EUC-JP");
    // The "posted" knob replaces the success text with a saving notice.
    if (dropsMarkerOn("posted"))
        return page(std::string(kHead) + "保存しています</body></html>", "EUC-JP");
    return page(std::string(kHead) + "記事を投稿しました</body></html>", "EUC-JP");
}

} // namespace fakes
