#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The FC2 blog service under fc2.localhost names:
//   id.fc2.localhost              /logout.php (ends the session)
//   secure.id.fc2.localhost       POST /index.php?mode=login... (email, pass: starts the session),
//                                 /?done=blog... (signed in: 302 to the admin host's list of entries)
//   blog.fc2.localhost            / (portal), /control.php (the newer editor's form action, the older
//                                 EUC-JP editor's list address)
//   admin.blog.fc2.localhost      /control.php: mode=editor (editor; POST: a new entry), mode=control
//   control.blog.fc2.localhost    (list of entries), mode=modifyentry (page of entries)
//   myblog.blog.fc2.localhost     the blog itself; entries at /blog-entry-N.html
// Pages named for BlogFakeKnobs::dropMarkerOn: "editor" (no form), "list" (no "oldlog_list").
class Fc2BlogFake : public BlogFake {
  public:
    enum class Editor { OlderEucJp, OlderUtf8, Newer };
    static constexpr char kAccountHost[] = "id.fc2.localhost";
    static constexpr char kSignInHost[] = "secure.id.fc2.localhost";
    static constexpr char kPortalHost[] = "blog.fc2.localhost";
    static constexpr char kAdminHost[] = "admin.blog.fc2.localhost";
    static constexpr char kControlHost[] = "control.blog.fc2.localhost";
    static constexpr char kBlogHost[] = "myblog.blog.fc2.localhost";
    // The editor's hidden tokens as the page holds them (decoded), which a post must send back.
    static constexpr char kSessid[] = "s+1/2=3";
    static constexpr char kSespsd[] = "p&q";
    static constexpr char kCheckid[] = "c~9 x";

    Fc2BlogFake();
    void setEditor(Editor editor);

  private:
    Reply control(const RecordedRequest& request);
    Reply editorPage() const;
    Reply listPage() const;
    Reply newEntry(const RecordedRequest& request);
    std::string charset() const;

    Editor editor_ = Editor::OlderEucJp;
};

} // namespace fakes
