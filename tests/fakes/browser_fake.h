#pragma once

#include "tests/fakes/fake_server.h"

#include <string>

namespace fakes {

// Pages for the embedded browser's tests, served from one FakeServer under several *.localhost names:
//   site.localhost    /upper (upper-case, unquoted tags, raw "&"), /link, /meta-refresh, /target,
//                     /never (held until release), /reveal (a section a click reveals), /scripted,
//                     /buttons (nameless and named buttons, two login forms), /echo (POST answered with
//                     "posted"), /redirect-post (POST answered 302 to /target)
//   login.site.localhost  /login (UTF-8 login form posting to /session), /session (sets the cookie
//                     sid on .site.localhost and redirects to /home), /home (an image from img.site.localhost)
//                     /held-image, /held-script, /held-frame (a sub-resource from /never), /loop-a and
//                     /loop-b (redirecting to each other), /to-ftp (a redirect to ftp), /dropped (no
//                     answer, the connection closed), /download (application/octet-stream)
//   euc.localhost     /form (EUC-JP form with a button labelled "保存"), /save (EUC-JP answer),
//                     /scripted (an EUC-JP form sent by form.submit(), requestSubmit() or an image button)
//   img.site.localhost /pixel.gif
class BrowserFake {
public:
    BrowserFake();

    FakeServer& server() { return server_; }
    std::string url(const std::string& host, const std::string& path) const { return server_.url(host, path); }

    // The bytes /upper serves, and those of /form and /save on euc.localhost.
    static std::string UpperPage();
    static std::string EucFormPage();
    static std::string EucSavedPage();

private:
    FakeServer server_;
};

} // namespace fakes
