#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The Seesaa blog service, pages in UTF-8, on blog.seesaa.localhost: /pages/logout, /cms/ (sign-in
// form; POST /cms/login), /cms/home/switch?blog_id=&goto= (302 to goto for the account's blog),
// /cms/article/regist/input (new-article form whose comment options a click on the section reveals;
// POST: the article, answered with "main_finished"), /cms/article/edit/list (one line per article,
// newest first), /cms/article/edit/input?id= (the article's view link). The blog is
// myblog.seesaa.localhost; articles at /article/N.html.
// Pages named for BlogFakeKnobs::dropMarkerOn: "form" (no subject field).
class SeesaaBlogFake : public BlogFake {
  public:
    static constexpr char kHost[] = "blog.seesaa.localhost";
    static constexpr char kBlogHost[] = "myblog.seesaa.localhost";

    SeesaaBlogFake();

  private:
    Reply signIn(const RecordedRequest& request);
    Reply switchBlog(const RecordedRequest& request);
    Reply articleForm(const RecordedRequest& request);
    Reply newArticle(const RecordedRequest& request);
    Reply list(const RecordedRequest& request);
    Reply editPage(const RecordedRequest& request);
};

} // namespace fakes
