#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The livedoor blog service, pages in EUC-JP:
//   member.livedoor.localhost     /login/ (sign-in form, ".next" kept), POST /login/index (livedoor_id,
//                                 password: 302 to ".next" with a ticket)
//   livedoor.blogcms.localhost    /cms/logout, /cms/ (takes the ticket: session of this host; links to the
//                                 blog's pages), /cms/article/add?blog_id= (form; POST: multipart article),
//                                 /cms/article/?blog_id= (list of articles in class="cmstable")
//   myblog.livedoor.localhost     the blog; articles at /archives/N.html
// Pages named for BlogFakeKnobs::dropMarkerOn: "form" (no ArticleForm), "list" (no cmstable).
class LivedoorBlogFake : public BlogFake {
  public:
    static constexpr char kMemberHost[] = "member.livedoor.localhost";
    static constexpr char kAdminHost[] = "livedoor.blogcms.localhost";
    static constexpr char kBlogHost[] = "myblog.livedoor.localhost";

    LivedoorBlogFake();

  private:
    Reply signIn(const RecordedRequest& request);
    Reply home(const RecordedRequest& request);
    Reply articleForm(const RecordedRequest& request);
    Reply newArticle(const RecordedRequest& request);
    Reply list(const RecordedRequest& request);
    bool ownBlog(const RecordedRequest& request) const;
};

} // namespace fakes
