#include "tests/gui/blogs/blog_engine_fixture.h"

#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_ameba_fake.h"
#include "tests/fakes/blog_jugem_fake.h"
#include "tests/fakes/blog_livedoor_fake.h"
#include "tests/fakes/blog_ninja_fake.h"
#include "tests/fakes/blog_seesaa_fake.h"

#include <memory>

using fakes::RecordedRequest;
using fakes::Reply;

namespace {

// An engine that types the password into the sign-in page, with its fake and settings.
struct SignInEngine {
    const char* name;
    std::function<std::unique_ptr<fakes::BlogFake>()> fake;
    // The setting that holds the sign-in address, and the host the fake serves the sign-in page from.
    std::string appdata::ServiceSettings::*signIn;
    const char* signInHost;
    // The other settings and the blog row.
    std::function<void(appdata::ServiceSettings&, const fakes::BlogFake&)> settings;
    std::function<SiteRow(const fakes::BlogFake&)> row;
};

template <typename Fake> std::function<std::unique_ptr<fakes::BlogFake>()> Make() {
    return [] { return std::make_unique<Fake>(); };
}

SiteRow RowWithBlogId(const fakes::BlogFake& fake, const std::string& kind, const std::string& blogUrl) {
    SiteRow row = AccountRow(fake, kind, blogUrl);
    row.blogId = fake.account().blogId;
    return row;
}

const SignInEngine kEngines[] = {
    {"JUGEM", Make<fakes::JugemBlogFake>(), &appdata::ServiceSettings::jugemPortal,
     fakes::JugemBlogFake::kPortalHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return AccountRow(f, "JUGEM", f.url(fakes::JugemBlogFake::kBlogHost, "/"));
     }},
    {"livedoor", Make<fakes::LivedoorBlogFake>(), &appdata::ServiceSettings::livedoorMember,
     fakes::LivedoorBlogFake::kMemberHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         s.livedoorBlogAdmin = f.origin(fakes::LivedoorBlogFake::kAdminHost);
     },
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::LD1)),
                              f.url(fakes::LivedoorBlogFake::kBlogHost, "/"));
     }},
    {"Ninja", Make<fakes::NinjaBlogFake>(), &appdata::ServiceSettings::ninjaPortal,
     fakes::NinjaBlogFake::kPortalHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::NINJA)),
                              f.url(fakes::NinjaBlogFake::kBlogHost, "/"));
     }},
    {"Seesaa", Make<fakes::SeesaaBlogFake>(), &appdata::ServiceSettings::seesaaBlog,
     fakes::SeesaaBlogFake::kHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, "Seesaa", f.url(fakes::SeesaaBlogFake::kBlogHost, "/"));
     }},
    {"Ameba", Make<fakes::AmebaBlogFake>(), &appdata::ServiceSettings::amebaPortal,
     fakes::AmebaBlogFake::kPortalHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         s.amebaBlogAdmin = f.origin(fakes::AmebaBlogFake::kAdminHost);
         s.amebaEntries = f.origin(fakes::AmebaBlogFake::kEntryHost);
     },
     [](const fakes::BlogFake& f) {
         return AccountRow(f, std::string(BlogKindCaption(BlogKind::AMEBLO)),
                           f.url(fakes::AmebaBlogFake::kEntryHost, "/myblog/"));
     }},
};

class BlogSignInHostTest : public BlogEngineFixture {
  protected:
    // Points the sign-in setting at `alias`, a host whose every request is sent on to the fake's real
    // sign-in host, and posts; the address the engine gave back.
    std::string PostThroughAlias(const SignInEngine& engine, fakes::BlogFake& fake,
                                 const std::string& alias) {
        fake.server().on("*", alias, "*", [&fake, &engine](const RecordedRequest& request) {
            return Reply::Redirect(fake.url(engine.signInHost, request.target));
        });
        services = {};
        engine.settings(services, fake);
        services.*engine.signIn = fake.origin(alias);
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
    for (const SignInEngine& engine : kEngines) {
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
