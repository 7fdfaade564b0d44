#pragma once

#include "tests/fakes/blog_fake.h"

#include <functional>

namespace fakes {

// The 269g blog service, pages in UTF-8, the session cookie on 269g.localhost:
//   269g.localhost          /pages/logout, / (top), /pages/login/auth?return_path= (sign-in page whose
//                           "return_to" is the return path with "&via=openid"), /pages/my/home/,
//                           /pages/my/blog/home/?blog_id=&goto= (302 to goto for the account's blog),
//                           /pages/my/blog/article/regist/input (form "myform"; POST: multipart article,
//                           answered with "finishMessage"), /pages/my/blog/article/edit/list (articles,
//                           newest first, one "list-body" line each)
//   member.269g.localhost   POST /pages/openid/auth (email, password, return_to: starts the session and
//                           redirects to return_to)
//   myblog.269g.localhost   the blog; articles at /article/<id>.html
// Pages named for BlogFakeKnobs::dropMarkerOn: "form" (no "myform"), "finish" (the article is stored
// but the answer lacks "finishMessage"), "list" (no "list-body" line), "id" (the newest line's id is
// blank), "undecodable" (the form holds bytes that are not UTF-8).
class G269BlogFake : public BlogFake {
  public:
    static constexpr char kServiceHost[] = "269g.localhost";
    static constexpr char kMemberHost[] = "member.269g.localhost";
    static constexpr char kBlogHost[] = "myblog.269g.localhost";

    G269BlogFake();

    // The address the n-th stored article gets.
    std::string articleAddress(int n) const;
    // The return address the sign-in page hands out, which the sign-in post must send back.
    std::string returnTo() const;
    // Called (on the server's thread) when an article post arrives, before it is answered.
    void setOnArticle(std::function<void()> onArticle);

  private:
    Reply signInPage(const RecordedRequest& request) const;
    Reply auth(const RecordedRequest& request);
    Reply blogHome(const RecordedRequest& request) const;
    Reply articleForm(const RecordedRequest& request) const;
    Reply newArticle(const RecordedRequest& request);
    Reply list(const RecordedRequest& request) const;
    Reply refusal(const std::string& text) const;

    std::function<void()> onArticle_;
};

} // namespace fakes
