/*
 * Fakes the yaplog blog on one host in Shift_JIS. Sign-in takes the uid and pass fields plus extra
 * fields a client must add, and gives a session with its answer page. The editor puts the next
 * entry id, kMmParm and kCsrfToken into hidden fields. save stores the entry only when a signed-in
 * post sends all three back and the id is still the next one, so a form fetched before another
 * entry was stored is refused.
 */
#include "tests/fakes/blog_yaplog_fake.h"

namespace fakes {

namespace {

constexpr char kHead[] =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
    "</head><body>\n";
constexpr char kEnd[] = "</body></html>";
constexpr char kCharset[] = "Shift_JIS";

// The value is escaped so quotes and ampersands stay inside the hidden field.
std::string Hidden(const std::string& name, const std::string& value) {
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + HtmlEscape(value) + "\">\n";
}

// A missing field reads as an empty string.
std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

} // namespace

YaplogBlogFake::YaplogBlogFake() : BlogFake("") {
    server().get(kHost, "/auth/Logout.blog", [this](const RecordedRequest&) {
        return withoutSession(page(std::string(kHead) + "ログアウトしました" + kEnd, kCharset));
    });
    server().get(kHost, "/auth/LoginGeneral.blog", [this](const RecordedRequest&) {
        return page(
            std::string(kHead) +
                "<form method=\"post\" action=\"/auth/SsoAuth.blog\">\n<input type=\"text\" name=\"uid\">\n"
                "<input type=\"password\" name=\"pass\">\n</form>" +
                kEnd,
            kCharset);
    });
    server().post(kHost, "/auth/SsoAuth.blog",
                  [this](const RecordedRequest& request) { return signIn(request); });
    server().get(kHost, "/core/ListEntry.blog", [this](const RecordedRequest& request) {
        if (!signedIn(request))
            return Reply::Redirect(url(kHost, "/auth/LoginGeneral.blog"));
        return page(std::string(kHead) + "<table class=\"entry_list\"></table>" + kEnd, kCharset);
    });
    server().get(kHost, "/core/WriteEntry.blog",
                 [this](const RecordedRequest& request) { return editor(request); });
    server().post(kHost, "/core/SaveEntry.blog",
                  [this](const RecordedRequest& request) { return save(request); });
    server().get(kHost, "/myblog*", page(std::string(kHead) + "myblog" + kEnd, kCharset));
}

std::string YaplogBlogFake::blogAddress(bool closingSlash) const {
    return url(kHost, closingSlash ? "/myblog/" : "/myblog");
}

// Adds the count of stored entries to kFirstEntryId, so the value grows by one each time store
// keeps an entry.
std::string YaplogBlogFake::nextEntryId() const {
    return std::to_string(kFirstEntryId + static_cast<int>(entries().size()));
}

Reply YaplogBlogFake::signIn(const RecordedRequest& request) {
    const auto form = DecodeUrlencoded(request.body);
    // The post must carry btn_login.x of "125", btn_login.y of "22" and a url field of any value;
    // the form on LoginGeneral.blog holds none of them.
    const bool button =
        Field(form, "btn_login.x") == "125" && Field(form, "btn_login.y") == "22" && form.count("url");
    if (!button || !acceptsLogin(Field(form, "uid"), Field(form, "pass")))
        return page(std::string(kHead) + "<p class=\"error\">ログインできませんでした</p>" + kEnd, kCharset);
    // Success answers with a page that sets the session, not with a redirect.
    return withSession(page(std::string(kHead) + "ログインしました" + kEnd, kCharset));
}

Reply YaplogBlogFake::editor(const RecordedRequest& request) const {
    if (!signedIn(request))
        return Reply::Redirect(url(kHost, "/auth/LoginGeneral.blog"));
    if (dropsMarkerOn("editor"))
        return page(std::string(kHead) + "メンテナンス中" + kEnd, kCharset);
    // With the "entry_id" marker the field is empty, and save then refuses the post because it
    // needs a non-empty id.
    const std::string id = dropsMarkerOn("entry_id") ? "" : nextEntryId();
    return page(
        std::string(kHead) + "<form name=\"entry\" method=\"post\" action=\"/core/SaveEntry.blog\">\n" +
            Hidden("entry_id", id) + Hidden("yaplog_category_1st", "") + Hidden("yaplog_category_2nd", "") +
            Hidden("yaplog_category_3rd", "") + Hidden("entry_type", "0") + Hidden("show_datetime", "") +
            Hidden("groupMemberId", "") + Hidden("kind", "1") + Hidden("mm_parm", kMmParm) +
            Hidden("csrfToken", kCsrfToken) + Hidden("entry_flg", "new") + Hidden("org_public_flag", "1") +
            "<select name=\"user_category_id\">\n<option value=\"0\">(カテゴリなし)</option>\n"
            "<option value=\"5\">日記</option>\n<option value=\" 6 \">Music</option>\n</select>\n"
            "<textarea name=\"body\"></textarea>\n</form>" +
            kEnd,
        kCharset);
}

Reply YaplogBlogFake::save(const RecordedRequest& request) {
    auto fields = DecodeUrlencoded(request.body);
    const std::string id = Field(fields, "entry_id");
    const bool formBack = signedIn(request) && !id.empty() && id == nextEntryId() &&
                          Field(fields, "csrfToken") == kCsrfToken && Field(fields, "mm_parm") == kMmParm;
    const std::string address =
        formBack ? store(fields, [this, &id](int) { return url(kHost, "/myblog/archive/" + id); })
                 : std::string();
    // With the "done" marker the answer is the error page even when the entry was stored.
    if (address.empty() || dropsMarkerOn("done"))
        return page(std::string(kHead) + "<p class=\"error\">保存できませんでした</p>" + kEnd, kCharset);
    return page(std::string(kHead) + "<div class=\"done_box\">記事を投稿しました</div>" + kEnd, kCharset);
}

} // namespace fakes
