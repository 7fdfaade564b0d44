#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The Ameba blog service, pages in UTF-8, the session cookie on ameba.localhost:
//   www.ameba.localhost     /logout.do (ends the session), / (top page with "srvLoginForm"),
//                           POST /login.do (amebaId, password, Submit.x/y: starts the session)
//   blog.ameba.localhost    /ucs/entry/srventryinsertinput.do (new-entry form: hidden values, themes),
//                           POST /ucs/entry/srventryinsertend1.do (a new entry),
//                           /ucs/entry/srventrylist.do (entry list, newest first in "entryList")
//   ameblo.localhost        the published entries at /myblog/entry-N.html
// Signed-out pages of the admin host redirect to the portal's top page.
// Pages named for BlogFakeKnobs::dropMarkerOn: "top" (no login form), "form" (no entry form),
// "list" (no "entryList" marker), "undecodable" (the entry form holds bytes that are not UTF-8).
class AmebaBlogFake : public BlogFake {
  public:
    static constexpr char kPortalHost[] = "www.ameba.localhost";
    static constexpr char kAdminHost[] = "blog.ameba.localhost";
    static constexpr char kEntryHost[] = "ameblo.localhost";
    // The form's hidden values as the page holds them (decoded), which a post must send back.
    static constexpr char kToken[] = "t+1/2=3 &x";
    static constexpr char kEntryId[] = "0";
    static constexpr char kUserId[] = "u-77";
    static constexpr char kBlogName[] = "私のブログ & 日記";

    AmebaBlogFake();

    // The next `count` sign-ins are refused although the account is right.
    void refuseLogins(int count);
    // The address the n-th stored entry gets.
    std::string entryAddress(int n) const;

  private:
    Reply top() const;
    Reply login(const RecordedRequest& request);
    Reply entryForm(const RecordedRequest& request) const;
    Reply newEntry(const RecordedRequest& request);
    Reply list(const RecordedRequest& request) const;
    Reply toPortal() const;

    int refusedLogins_ = 0;
};

} // namespace fakes
