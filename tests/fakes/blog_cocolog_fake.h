#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The Cocolog blog service, pages in UTF-8, under cocolog.localhost names:
//   login.cocolog.localhost  /redirect?url= (302 to url), POST /pub/login.cgi?service=cocologin
//                            (username, password, op, back, csrf: starts the session)
//   www.cocolog.localhost    /login/ (the sign-in form with its csrf and back tokens)
//   app.cocolog.localhost    /t/app?__mode=logout (ends the session), /t/app/weblog/manage?blog_id=,
//                            /t/app/weblog/post?blog_id= (editor; __mode=list_entries: the list;
//                            __mode=view&id=: the saved entry's editor with its permalink);
//                            POST /t/app/weblog/post (saves: a "saving" page that refreshes to the
//                            saved entry's editor a second later; a refused save shows the editor
//                            again with an error and no permalink)
//   myblog.cocolog.localhost the blog itself; entries at /2024/05/post-N.html
// Pages named for BlogFakeKnobs::dropMarkerOn: "editor" (no entry form), "saved" (the saving page
// never refreshes), "permalink" (the saved entry's editor without its permalink), "undecodable" (the
// editor holds a byte that is not UTF-8).
class CocologBlogFake : public BlogFake {
  public:
    static constexpr char kSignInHost[] = "login.cocolog.localhost";
    static constexpr char kPortalHost[] = "www.cocolog.localhost";
    static constexpr char kAdminHost[] = "app.cocolog.localhost";
    static constexpr char kBlogHost[] = "myblog.cocolog.localhost";
    // Tokens and hidden values as the pages hold them (decoded), which must come back.
    static constexpr char kCsrf[] = "c+s/r=f 1";
    static constexpr char kBack[] = "https://app.cocolog.localhost/t/app?a=1&b=2";
    static constexpr char kAuthorId[] = "4021";
    static constexpr char kMagicToken[] = "m+g/c=1&2~";

    // How the saved entry's editor writes its permalink.
    enum class Permalink {
        Plain,        // "permalink":"http://..."
        EscapedHttps, // "permalink":"https:\/\/..." (JSON with escaped slashes)
        NotAnAddress, // "permalink":"" followed by another key holding an http address
    };

    CocologBlogFake();
    // The logout address the service settings hold: the sign-in host's redirect to the admin logout.
    std::string logoutAddress() const;
    void setPermalink(Permalink form);

  private:
    Reply signIn(const RecordedRequest& request);
    Reply adminApp(const RecordedRequest& request);
    Reply weblogPost(const RecordedRequest& request);
    Reply editorPage(const std::string& extra) const;
    Reply savedEditor(const std::string& id) const;
    Reply save(const RecordedRequest& request);

    Permalink permalink_ = Permalink::Plain;
};

} // namespace fakes
