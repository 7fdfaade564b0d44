#pragma once

#include "tests/fakes/blog_fake.h"

namespace fakes {

// The Ninja blog service, pages in UTF-8:
//   ninja.localhost          / (portal), /home/logout, /login (form: email, password; POST: session on
//                            .ninja.localhost, 302 to /home), /home/blog/redirect/tid/<blog ID> (hands the
//                            signed-in account over to its blog's admin pages)
//   myblog.ninja.localhost   the blog, entries at /Entry/N/; /hoge/handover (the blog's admin session),
//                            /hoge/NewEntry/, /hoge/SetEditor/0/ (editor), POST /hoge/saveentry/ (the entry;
//                            a JSON-like reply), /hoge/EntryRegist/?postid=, /hoge/OldEntry/
// Pages named for BlogFakeKnobs::dropMarkerOn: "editor" (no EntryRegist form), "undecodable" (an editor
// that is not UTF-8), "entryid" and "postid" (reply without that member), "regist" and "oldentry"
// (cut before "</html>"). A refused post is answered with result "error".
class NinjaBlogFake : public BlogFake {
  public:
    static constexpr char kPortalHost[] = "ninja.localhost";
    static constexpr char kBlogHost[] = "myblog.ninja.localhost";
    // The blog's own id on its editor, as the page holds it decoded; a post must send it back.
    static constexpr char kBlogSideId[] = "b&12";
    static constexpr int kFirstEntryId = 300;

    NinjaBlogFake();
    // The word the reply's result member holds for a stored entry ("ok" unless set).
    void setResultWord(std::string word);
    // The reply names the entry id as its last member, as a quoted string.
    void quoteEntryIdLast();
    // The entry list never answers (until the server is released).
    void holdOldEntry();
    std::string entryAddress(int id) const;

  private:
    Reply signIn(const RecordedRequest& request);
    Reply handOver(const RecordedRequest& request);
    Reply editor(const RecordedRequest& request) const;
    Reply saveEntry(const RecordedRequest& request);
    Reply adminPage(const RecordedRequest& request, const std::string& name) const;
    bool inAdmin(const RecordedRequest& request) const;

    std::string resultWord_ = "ok";
    bool entryIdLastQuoted_ = false;
    bool oldEntryHeld_ = false;
};

} // namespace fakes
