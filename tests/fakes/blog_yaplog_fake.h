#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The Yaplog blog service, pages and forms in Shift-JIS, on www.yaplog.localhost: /auth/Logout.blog
// (ends the session), /auth/LoginGeneral.blog (sign-in form), POST /auth/SsoAuth.blog (uid, pass,
// btn_login.x, btn_login.y, url: starts the session), /core/ListEntry.blog (list of entries),
// /core/WriteEntry.blog (editor; its entry_id is the id the next entry gets), POST
// /core/SaveEntry.blog (stores the entry, answered with the "done_box" page). The blog lives on the
// same host under /myblog/; entries at /myblog/archive/<entry id>.
// Pages named for BlogFakeKnobs::dropMarkerOn: "editor" (no SaveEntry form), "entry_id" (the editor's
// entry_id is empty), "done" (the entry is stored but the page lacks "done_box").
class YaplogBlogFake : public BlogFake {
  public:
    static constexpr char kHost[] = "www.yaplog.localhost";
    // Hidden values as the editor holds them (decoded), which must come back.
    static constexpr char kCsrfToken[] = "a+b/c=d&e";
    static constexpr char kMmParm[] = "p q~";
    static constexpr int kFirstEntryId = 1001;

    YaplogBlogFake();
    // The blog's address as a row stores it: with its closing "/" or without.
    std::string blogAddress(bool closingSlash = true) const;
    // The id the editor hands out next.
    std::string nextEntryId() const;

  private:
    Reply signIn(const RecordedRequest& request);
    Reply editor(const RecordedRequest& request) const;
    Reply save(const RecordedRequest& request);
};

} // namespace fakes
