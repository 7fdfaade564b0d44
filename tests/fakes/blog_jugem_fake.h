#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The JUGEM blog service, pages in EUC-JP:
//   jugem.localhost          / (portal: login_form when signed out, "?mode=logout" link when signed in;
//                            "?mode=logout" ends the session), POST /?mode=login (account_name, password:
//                            session on .jugem.localhost, 302 to the portal)
//   myblog.jugem.localhost   the blog, entries at "/?eid=N"; /manage/ with mode=logout, mode=entries (list
//                            in "listform", newest first), mode=write&view=simple (editor; POST: the entry)
// Pages named for BlogFakeKnobs::dropMarkerOn: "editor" (no form action), "list" (no entry links),
// "posted" (the entry is stored but the answer says only that it is being saved).
class JugemBlogFake : public BlogFake {
  public:
    static constexpr char kPortalHost[] = "jugem.localhost";
    static constexpr char kBlogHost[] = "myblog.jugem.localhost";
    // Ids of stored entries start above the ids a list may hold before the test.
    static constexpr int kFirstEntryId = 40;

    JugemBlogFake();
    // The next `count` sign-ins are refused even with the right account.
    void refuseSignIns(int count);
    // The entry post is answered "504 Gateway Time-out" (the entry is still stored unless posts are
    // refused).
    void answerGatewayTimeOut(bool on);
    // The address of the entry with this id.
    std::string entryAddress(int id) const;

  private:
    Reply portal(const RecordedRequest& request);
    Reply signIn(const RecordedRequest& request);
    Reply manage(const RecordedRequest& request);
    Reply editor() const;
    Reply list() const;
    Reply newEntry(const RecordedRequest& request);

    int refusedSignIns_ = 0;
    bool gatewayTimeOut_ = false;
};

} // namespace fakes
