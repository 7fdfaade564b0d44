#include "tests/gui/blogs/blog_engine_fixture.h"

#include "platform/net/http_client.h"
#include "tests/fakes/blog_269g_fake.h"
#include "tests/fakes/blog_cocolog_fake.h"
#include "tests/fakes/blog_yaplog_fake.h"
#include "tests/gui/blogs/blog_sign_in_engines.h"

#include <string>
#include <vector>

using fakes::RecordedRequest;
using fakes::Reply;

namespace {

// A sign-in page every engine here accepts: the markers they read, each one's login and password
// fields, the tokens the engines that post themselves take, and each one's button, in one form.
Reply SignInPage(const std::string& action, const std::string& buttonAction = {}) {
    const std::string formaction = buttonAction.empty() ? "" : " formaction=\"" + buttonAction + "\"";
    return Reply::Page(
        "<html><head><meta charset=\"UTF-8\"></head><body>\n"
        "<!-- name=\"srvLoginForm\" -->\n"
        "<form name=\"login_form\" method=\"post\" action=\"" +
            action +
            "\">\n"
            "<input type=\"hidden\" name=\"csrf\" value=\"c1\">"
            "<input type=\"hidden\" name=\"back\" value=\"b1\">"
            "<input type=\"hidden\" name=\"return_to\" value=\"r1\">\n"
            "<input type=\"text\" name=\"account_name\"><input type=\"text\" name=\"livedoor_id\">"
            "<input type=\"text\" name=\"email\"><input type=\"text\" name=\"amebaId\">\n"
            "<input type=\"password\" name=\"password\">\n"
            "<input type=\"image\" value=\"ログイン\"" +
            formaction + ">\n<input type=\"image\" name=\"Submit\"" + formaction +
            ">\n<input type=\"submit\" value=\"サインイン\"" + formaction + ">\n</form></body></html>",
        "UTF-8");
}

// An engine that posts a sign-in body it builds itself: the setting of the page it signs in from and the
// setting the body goes to (the same one for Yaplog), with their hosts.
struct BodyEngine {
    const char* name;
    std::function<std::unique_ptr<fakes::BlogFake>()> fake;
    std::string appdata::ServiceSettings::*page;
    const char* pageHost;
    std::string appdata::ServiceSettings::*target;
    const char* targetHost;
    std::function<void(appdata::ServiceSettings&, const fakes::BlogFake&)> settings;
    std::function<SiteRow(const fakes::BlogFake&)> row;
};

const BodyEngine kBodyEngines[] = {
    {"269g", MakeBlogFake<fakes::G269BlogFake>(), &appdata::ServiceSettings::g269Service,
     fakes::G269BlogFake::kServiceHost, &appdata::ServiceSettings::g269Member,
     fakes::G269BlogFake::kMemberHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::G269)),
                              f.url(fakes::G269BlogFake::kBlogHost, "/"));
     }},
    {"Cocolog", MakeBlogFake<fakes::CocologBlogFake>(), &appdata::ServiceSettings::cocologPortal,
     fakes::CocologBlogFake::kPortalHost, &appdata::ServiceSettings::cocologSignIn,
     fakes::CocologBlogFake::kSignInHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         s.cocologLogout = static_cast<const fakes::CocologBlogFake&>(f).logoutAddress();
         s.cocologAdmin = f.origin(fakes::CocologBlogFake::kAdminHost);
     },
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::COCOLOG)),
                              f.url(fakes::CocologBlogFake::kBlogHost, "/"));
     }},
    {"Yaplog", MakeBlogFake<fakes::YaplogBlogFake>(), &appdata::ServiceSettings::yaplogSignIn,
     fakes::YaplogBlogFake::kHost, &appdata::ServiceSettings::yaplogSignIn, fakes::YaplogBlogFake::kHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         s.yaplog = f.origin(fakes::YaplogBlogFake::kHost);
     },
     [](const fakes::BlogFake& f) {
         return AccountRow(f, std::string(BlogKindCaption(BlogKind::YAPLOG)),
                           static_cast<const fakes::YaplogBlogFake&>(f).blogAddress(true));
     }},
};

// The sign-in pages over https, from a server whose authority the test trusts, beside the plain fakes.
class BlogSignInSecureTest : public BlogEngineFixture {
  protected:
    void SetUp() override {
        BlogEngineFixture::SetUp();
        previousCaFile = platform::HttpClient::DefaultCaFile();
        platform::HttpClient::SetDefaultCaFile(secure.caFile());
    }

    void TearDown() override {
        platform::HttpClient::SetDefaultCaFile(previousCaFile);
        BlogEngineFixture::TearDown();
    }

    // Posts with the settings as they stand; the address the engine gave back.
    std::string Post(const SiteRow& row) {
        routines->flgStop = false;
        BlogEngineContext ctx = Context(row, "Music");
        return PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
    }

    // Every request of the plain fake and of the https server that carried the account's password.
    std::vector<RecordedRequest> PasswordCarriers(fakes::BlogFake& fake) const {
        const std::string password = fake.account().password;
        std::vector<RecordedRequest> carriers;
        for (std::vector<RecordedRequest> requests : {fake.server().requests(), secure.requests()})
            for (RecordedRequest& request : requests)
                if (fakes::PercentDecode(request.body).find(password) != std::string::npos ||
                    fakes::PercentDecode(request.target).find(password) != std::string::npos)
                    carriers.push_back(std::move(request));
        return carriers;
    }

    static std::string Describe(const std::vector<RecordedRequest>& requests) {
        std::string text;
        for (const RecordedRequest& request : requests)
            text += request.method + " " + request.host + request.target + "\n";
        return text;
    }

    std::string previousCaFile;
    fakes::FakeServer secure{{fakes::JugemBlogFake::kPortalHost, fakes::LivedoorBlogFake::kMemberHost,
                              fakes::NinjaBlogFake::kPortalHost, fakes::SeesaaBlogFake::kHost,
                              fakes::AmebaBlogFake::kPortalHost, fakes::G269BlogFake::kServiceHost,
                              fakes::G269BlogFake::kMemberHost, fakes::CocologBlogFake::kPortalHost,
                              fakes::CocologBlogFake::kSignInHost, fakes::YaplogBlogFake::kHost}};
};

// Where the https sign-in page's form would send the password, and whether the engine may send it.
struct ClickCase {
    const char* name;
    enum class Page { FormActionInTheClear, ButtonActionInTheClear, ReachedOverHttp, FormActionSecure } page;
};

} // namespace

// An https sign-in page whose form, or whose button, would post to http, or an https sign-in address that
// led to a page over http, gets no password: no request carries it and the post fails as a failed sign-in
// does. A form that posts over https gets it.
TEST_F(BlogSignInSecureTest, ClickedSignInFormsSendNoPasswordInTheClear) {
    const ClickCase cases[] = {{"form action in the clear", ClickCase::Page::FormActionInTheClear},
                               {"button formaction in the clear", ClickCase::Page::ButtonActionInTheClear},
                               {"page reached over http", ClickCase::Page::ReachedOverHttp},
                               {"form action secure", ClickCase::Page::FormActionSecure}};
    for (const SignInEngine& engine : kSignInEngines) {
        for (const ClickCase& c : cases) {
            SCOPED_TRACE(std::string(engine.name) + ": " + c.name);
            const std::unique_ptr<fakes::BlogFake> fake = engine.fake();
            secure.clearRequests();
            const std::string clear = fake->url(engine.signInHost, "/sign-in-in-the-clear");
            const std::string secured = secure.url(engine.signInHost, "/secure-sign-in");
            secure.post("*", "/*", Reply::Page("<html><body>signed out</body></html>"));
            switch (c.page) {
            case ClickCase::Page::FormActionInTheClear:
                secure.get("*", "/*", SignInPage(clear));
                break;
            case ClickCase::Page::ButtonActionInTheClear:
                secure.get("*", "/*", SignInPage(secured, clear));
                break;
            case ClickCase::Page::ReachedOverHttp:
                fake->server().get(engine.signInHost, "/sign-in-page", SignInPage(secured));
                secure.get("*", "/*", Reply::Redirect(fake->url(engine.signInHost, "/sign-in-page")));
                break;
            case ClickCase::Page::FormActionSecure:
                secure.get("*", "/*", SignInPage(secured));
                break;
            }
            services = {};
            engine.settings(services, *fake);
            services.*engine.signIn =
                "https://" + std::string(engine.signInHost) + ":" + std::to_string(secure.port());

            // What follows a secure sign-in is left to the stand-in page and the browser's cookies.
            const std::string address = Post(engine.row(*fake));
            const std::vector<RecordedRequest> carriers = PasswordCarriers(*fake);
            if (c.page == ClickCase::Page::FormActionSecure) {
                ASSERT_FALSE(carriers.empty());
                for (const RecordedRequest& request : carriers)
                    EXPECT_EQ(request.path, "/secure-sign-in") << Describe(carriers);
                EXPECT_FALSE(secure.requestsTo(engine.signInHost, "/secure-sign-in").empty());
            } else {
                EXPECT_EQ(address, "");
                EXPECT_TRUE(carriers.empty()) << Describe(carriers);
            }
            EXPECT_TRUE(fake->server().requestsTo(engine.signInHost, "/sign-in-in-the-clear").empty());
        }
    }
}

// An engine that builds its sign-in body itself posts it to no http address from an https sign-in page,
// and nowhere from a page reached over http although its address is https; the post fails as a failed
// sign-in does.
TEST_F(BlogSignInSecureTest, BuiltSignInBodiesGoNowhereInTheClear) {
    for (const BodyEngine& engine : kBodyEngines) {
        for (const bool reachedOverHttp : {false, true}) {
            if (!reachedOverHttp && engine.target == engine.page)
                continue; // one setting for both: the body goes where the page came from
            SCOPED_TRACE(std::string(engine.name) +
                         (reachedOverHttp ? ": page reached over http" : ": body target in the clear"));
            const std::unique_ptr<fakes::BlogFake> fake = engine.fake();
            secure.clearRequests();
            secure.post("*", "/*", Reply::Page("<html><body>signed out</body></html>"));
            services = {};
            engine.settings(services, *fake);
            if (reachedOverHttp) {
                secure.get(engine.pageHost, "/*", [&fake, &engine](const RecordedRequest& request) {
                    return Reply::Redirect(fake->url(engine.pageHost, request.target));
                });
                services.*engine.target =
                    "https://" + std::string(engine.targetHost) + ":" + std::to_string(secure.port());
            } else {
                secure.get(engine.pageHost, "/*", SignInPage("/secure-sign-in"));
                services.*engine.target = fake->origin(engine.targetHost);
            }
            services.*engine.page =
                "https://" + std::string(engine.pageHost) + ":" + std::to_string(secure.port());

            EXPECT_EQ(Post(engine.row(*fake)), "");
            const std::vector<RecordedRequest> carriers = PasswordCarriers(*fake);
            EXPECT_TRUE(carriers.empty()) << Describe(carriers);
            EXPECT_TRUE(fake->entries().empty());
        }
    }
}
