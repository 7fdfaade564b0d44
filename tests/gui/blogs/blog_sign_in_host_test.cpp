#include "tests/gui/blogs/blog_engine_fixture.h"

#include "tests/gui/blogs/blog_sign_in_engines.h"

#include <string>
#include <vector>

using fakes::RecordedRequest;
using fakes::Reply;

namespace {

class BlogSignInHostTest : public BlogEngineFixture {
  protected:
    // Points the sign-in setting at `alias`, a host whose every request is sent on to the fake's real
    // sign-in host, and posts; the address the engine gave back.
    std::string PostThroughAlias(const SignInEngine& engine, fakes::BlogFake& fake,
                                 const std::string& alias) {
        fake.server().on("*", alias, "*", [&fake, &engine](const RecordedRequest& request) {
            return Reply::Redirect(fake.url(engine.signInHost, request.target));
        });
        return PostWithSignInHost(engine, fake, alias);
    }

    // Points the sign-in setting at `host` (as config.ini holds it: Shift-JIS) on the fake's port and
    // posts; the address the engine gave back.
    std::string PostWithSignInHost(const SignInEngine& engine, fakes::BlogFake& fake,
                                   const std::string& host) {
        services = {};
        engine.settings(services, fake);
        services.*engine.signIn = "http://" + host + ":" + std::to_string(fake.server().port());
        routines->flgStop = false;
        const SiteRow row = engine.row(fake);
        BlogEngineContext ctx = Context(row, "Music");
        return PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
    }
};

} // namespace

// A sign-in address that leads to another site gets no password: nothing is posted there and the post
// fails as a failed sign-in does. One that leads to another host of the same site signs in as before.
TEST_F(BlogSignInHostTest, PasswordIsTypedOnlyOnTheSignInSite) {
    for (const SignInEngine& engine : kSignInEngines) {
        SCOPED_TRACE(engine.name);
        {
            const std::unique_ptr<fakes::BlogFake> fake = engine.fake();
            EXPECT_EQ(PostThroughAlias(engine, *fake, "moved-elsewhere.localhost"), "");
            for (const RecordedRequest& request : fake->server().requests())
                EXPECT_NE(request.method, "POST") << request.host << request.target;
            EXPECT_TRUE(fake->entries().empty());
        }
        {
            const std::unique_ptr<fakes::BlogFake> fake = engine.fake();
            EXPECT_NE(PostThroughAlias(engine, *fake, std::string("alias.") + engine.signInHost), "");
            EXPECT_EQ(fake->entries().size(), 1u);
        }
    }
}

// A sign-in address with a Japanese host signs in on that host, which the browser reports in its ASCII
// form; one whose host leads to another site gets no password there.
TEST_F(BlogSignInHostTest, JapaneseSignInHostSignsInOnItsOwnHostOnly) {
    // JUGEM's session cookie is the service domain's, so its portal answers under a second name too.
    const SignInEngine& jugem = kSignInEngines[0];
    // "ブログ" and "日記" in Shift-JIS, and their ASCII forms.
    const std::string blog = "\x83\x75\x83\x8d\x83\x4f";
    const std::string diary = "\x93\xfa\x8b\x4c";
    const std::string blogHost = std::string("xn--qckyd1c.") + jugem.signInHost;
    {
        fakes::JugemBlogFake fake;
        fake.server().answerAs(blogHost, jugem.signInHost);
        EXPECT_NE(PostWithSignInHost(jugem, fake, blog + "." + jugem.signInHost), "");
        EXPECT_EQ(fake.entries().size(), 1u);
        const std::vector<RecordedRequest> signIns = RequestsOf(fake.server(), "POST", blogHost, "/");
        ASSERT_EQ(signIns.size(), 1u);
        EXPECT_EQ(fakes::DecodeUrlencoded(signIns[0].body)["password"], fake.account().password);
    }
    {
        fakes::JugemBlogFake fake;
        fake.server().answerAs(blogHost, jugem.signInHost);
        fake.server().on("*", "xn--wgvt91f.localhost", "*",
                         [&fake, &blogHost](const RecordedRequest& request) {
                             return Reply::Redirect(fake.url(blogHost, request.target));
                         });
        EXPECT_EQ(PostWithSignInHost(jugem, fake, diary + ".localhost"), "");
        EXPECT_FALSE(fake.server().requestsTo(blogHost, "/").empty());
        for (const RecordedRequest& request : fake.server().requests())
            EXPECT_NE(request.method, "POST") << request.host << request.target;
        EXPECT_TRUE(fake.entries().empty());
    }
}
