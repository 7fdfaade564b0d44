/*
 * Builds the pages for the embedded browser's tests and registers each one on a single FakeServer
 * as a route keyed by host name and path. The pages are fixed HTML strings. Those meant to be
 * EUC-JP are converted with FromUtf8 before they are served, and the /home page has the server's
 * port written into its image address. The static page functions return the same bytes the routes
 * serve, so a test can compare what the browser received with what was sent.
 */
#include "tests/fakes/browser_fake.h"

namespace fakes {
namespace {

// The link carries both an id and a class, so a test can find it either way; its query names the
// route taken to /target.
const char kLink[] = R"(<html><body><a id="go" class="golink" href="/target?from=link">go</a></body></html>)";

// A zero-second refresh to /target, for a navigation that no click starts.
const char kMetaRefresh[] = R"(<html><head><meta http-equiv="refresh" content="0;url=/target?from=meta"></head><body>wait</body></html>)";

// Every path to /target ends here, and the "arrived" paragraph marks that the navigation finished.
const char kTarget[] = R"(<html><head><title>target</title></head><body><p id="arrived">arrived</p></body></html>)";

// The comment radio button sits in a section that the toggle's script fills in.
const char kReveal[] = R"(<html><body>
<a class="dropdown-toggle js-dropdown-toggle" href="#" onclick="document.getElementById('sec').innerHTML='<input type=radio name=article__accept_comment id=article__accept_comment-1>'; return false;">open</a>
<a class="dropdown-toggle js-dropdown-toggle js-hover" href="/target?from=hover">hover</a>
<div id="sec"></div>
</body></html>)";

// The paragraph reads "scripted" only if the inline script ran and "static" otherwise, which shows
// whether the browser runs scripts.
const char kScripted[] = R"(<html><body><p id="mark">static</p>
<script>document.getElementById('mark').textContent = 'scripted';</script></body></html>)";

// Both forms use the same field names, but only the first has submit buttons. Each button has its
// own formaction and only the middle one has a name, so the query on /echo shows which button sent
// the form. The radio, div, select and textarea sit outside both forms.
const char kButtons[] = R"(<html><body>
<form action="/echo" method="post">
<input type="text" name="login_id" value="">
<input type="password" name="pw" value="">
<input type="submit" value="first" formaction="/echo?b=first">
<input type="submit" name="named" value="second" formaction="/echo?b=second">
<input type="submit" value="third" formaction="/echo?b=third">
</form>
<form action="/echo" method="post">
<input type="text" name="login_id" value="">
<input type="password" name="pw" value="">
</form>
<input type="radio" name="r" id="Choice" value="a">
<div name="loose" value="divvalue"></div>
<select name="cat"><option value="1">one</option><option value="2">two</option></select>
<textarea name="body"></textarea>
</body></html>)";

// The page declares UTF-8 and the submit button's value is non-ASCII, so the posted body shows how
// the browser encodes that value.
const char kLogin[] = R"(<html><head><meta charset="UTF-8"></head><body>
<form action="/session" method="post">
<input type="text" name="login_id"><input type="password" name="pw">
<input type="submit" name="go" value="ログイン">
</form></body></html>)";

// The image lives on img.site.localhost, a sibling of the login host, so its request shows whether
// the sid cookie set for .site.localhost is sent there; ReplacePort fills in PORT.
const char kHome[] = R"(<html><body><p id="home">home</p><img src="http://img.site.localhost:PORT/pixel.gif"></body></html>)";

// The meta tag declares EUC-JP and EucFormPage converts the text to EUC-JP bytes; the button's
// value is non-ASCII, so the posted save field shows which encoding the form used.
const char kEucForm[] = R"(<html><head><meta http-equiv="Content-Type" content="text/html; charset=EUC-JP"></head><body>
<form action="/save" method="post">
<input type="text" name="title" value="">
<textarea name="body"></textarea>
<input type="submit" name="save" value="保存">
</form></body></html>)";

// Pages with one sub-resource that never answers (/never is held until release).
const char kHeldImage[] = R"(<html><body><p id="top">top</p><img src="/never"></body></html>)";
const char kHeldScript[] = R"(<html><head><script src="/never"></script></head><body><p id="top">top</p></body></html>)";
const char kHeldFrame[] = R"(<html><body><p id="top">top</p><iframe src="/never"></iframe></body></html>)";

// Submissions started by page scripts and by an image button, in EUC-JP.
const char kEucScripted[] = R"HTML(<html><head><meta http-equiv="Content-Type" content="text/html; charset=EUC-JP"></head><body>
<form action="/save" method="post">
<input type="text" name="title" value="">
<a class="by-script" href="#" onclick="document.forms[0].submit(); return false;">保存</a>
<input type="button" name="request" value="送信" onclick="this.form.requestSubmit(document.getElementById('named'))">
<input type="submit" id="named" name="save" value="保存">
<input type="image" name="pic" src="/pixel.gif" alt="保存">
</form></body></html>)HTML";

// Replaces every "PORT" with the port number, searching again from the start after each
// replacement; the digits of a port never contain the marker, so the loop ends.
std::string ReplacePort(std::string page, int port) {
    const std::string marker = "PORT";
    for (auto at = page.find(marker); at != std::string::npos; at = page.find(marker))
        page.replace(at, marker.size(), std::to_string(port));
    return page;
}

} // namespace

// Upper-case tags, unquoted attributes and a raw "&" in the link's query, for markup a strict
// parser would reject; submitting the form sends cat as 12, the selected option.
std::string BrowserFake::UpperPage() {
    return "<HTML><BODY><FORM ACTION=/echo METHOD=POST><SELECT NAME=cat><OPTION value=12 selected>twelve"
           "</OPTION></SELECT></FORM><A HREF=/target?a=1&b=2>both</A></BODY></HTML>";
}

// Converts from UTF-8 so the bytes served match the EUC-JP charset the page declares.
std::string BrowserFake::EucFormPage() { return FromUtf8(kEucForm, "EUC-JP"); }

std::string BrowserFake::EucSavedPage() {
    return FromUtf8("<html><body><p>保存しました</p></body></html>", "EUC-JP");
}

// The port is read before any route is added because the /home page embeds it.
BrowserFake::BrowserFake() {
    const int port = server_.port();
    server_.get("site.localhost", "/upper", Reply::Page(UpperPage()));
    server_.get("site.localhost", "/link", Reply::Page(kLink));
    server_.get("site.localhost", "/meta-refresh", Reply::Page(kMetaRefresh));
    server_.get("site.localhost", "/target", Reply::Page(kTarget));
    // The answer to /never waits for a release() that comes after the request arrives; if the
    // server stops first, the connection is dropped.
    server_.get("site.localhost", "/never", Reply::Held());
    server_.get("site.localhost", "/reveal", Reply::Page(kReveal));
    server_.get("site.localhost", "/scripted", Reply::Page(kScripted));
    server_.get("site.localhost", "/buttons", Reply::Page(kButtons));
    server_.post("site.localhost", "/echo", Reply::Page("<html><body>posted</body></html>"));
    server_.post("site.localhost", "/redirect-post", Reply::Redirect("/target?from=post"));
    server_.get("login.site.localhost", "/login", Reply::Page(kLogin, "UTF-8"));
    // The cookie's Domain covers site.localhost and its subdomains, so the browser should send it
    // with the /home image request to img.site.localhost.
    server_.post("login.site.localhost", "/session",
                 Reply::Redirect("/home").withCookie("sid=abc123; Domain=.site.localhost; Path=/"));
    server_.get("login.site.localhost", "/home", Reply::Page(ReplacePort(kHome, port)));
    // no-store keeps the pixel out of the cache, so every page load shows up as a new request.
    server_.get("img.site.localhost", "/pixel.gif",
                Reply::Page("GIF89a", "").withContentType("image/gif").withHeader("Cache-Control", "no-store"));
    server_.get("euc.localhost", "/form", Reply::Page(EucFormPage()));
    server_.post("euc.localhost", "/save", Reply::Page(EucSavedPage(), "EUC-JP"));
    server_.get("euc.localhost", "/scripted", Reply::Page(FromUtf8(kEucScripted, "EUC-JP")));
    server_.get("site.localhost", "/held-image", Reply::Page(kHeldImage));
    server_.get("site.localhost", "/held-script", Reply::Page(kHeldScript));
    server_.get("site.localhost", "/held-frame", Reply::Page(kHeldFrame));
    // The two routes redirect to each other without end, for testing how the client stops a
    // redirect loop.
    server_.get("site.localhost", "/loop-a", Reply::Redirect("/loop-b"));
    server_.get("site.localhost", "/loop-b", Reply::Redirect("/loop-a"));
    server_.get("site.localhost", "/to-ftp", Reply::Redirect("ftp://site.localhost/file"));
    // The connection is closed with no answer at all.
    server_.get("site.localhost", "/dropped", Reply::Dropped());
    // Binary bytes with a download type, a response that is not a page.
    server_.get("site.localhost", "/download",
                Reply::Page("\x01\x02binary", "").withContentType("application/octet-stream"));
}

} // namespace fakes
