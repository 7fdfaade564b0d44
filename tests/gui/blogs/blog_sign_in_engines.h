/*
 * Collects, for the sign-in host tests, the five blog engines that type a password into a sign-in
 * page, each as one SignInEngine record. A record can make a fresh fake and names, through a
 * member pointer, the ServiceSettings field that holds the sign-in address. It also gives the host
 * the fake signs in on, fills the other settings each engine needs, and builds the site row. A
 * test clears the settings, calls settings, writes its own address through signIn, and posts with
 * the row. The order is fixed, since the host test reads the first entry as JUGEM.
 */
#pragma once

#include "appdata/service_settings.h"
#include "blogs/blog_engine_table.h"
#include "tests/fakes/blog_ameba_fake.h"
#include "tests/fakes/blog_jugem_fake.h"
#include "tests/fakes/blog_livedoor_fake.h"
#include "tests/fakes/blog_ninja_fake.h"
#include "tests/fakes/blog_seesaa_fake.h"
#include "tests/gui/blogs/blog_post_inputs.h"

#include <functional>
#include <memory>
#include <string>

// The engines that type the password into the sign-in page and click its button, with their fakes and
// settings, for the tests of the sign-in check.

struct SignInEngine {
    // The label is used only to tell cases apart in test traces.
    const char* name;
    // Each call gives a new fake, so cases never share server state or stored entries.
    std::function<std::unique_ptr<fakes::BlogFake>()> fake;
    // The setting that holds the sign-in address, and the host the fake serves the sign-in page from.
    std::string appdata::ServiceSettings::*signIn;
    const char* signInHost;
    // The other settings and the blog row.
    std::function<void(appdata::ServiceSettings&, const fakes::BlogFake&)> settings;
    // The row is built from the fake so it carries that fake's account and blog address.
    std::function<SiteRow(const fakes::BlogFake&)> row;
};

// The lambda creates a new fake of the given type on each call and hands ownership to the caller
// through the BlogFake base.
template <typename Fake> std::function<std::unique_ptr<fakes::BlogFake>()> MakeBlogFake() {
    return [] { return std::make_unique<Fake>(); };
}

// Same as AccountRow, but with the fake's blog id filled in for engines whose row needs one.
inline SiteRow RowWithBlogId(const fakes::BlogFake& fake, const std::string& kind,
                             const std::string& blogUrl) {
    SiteRow row = AccountRow(fake, kind, blogUrl);
    row.blogId = fake.account().blogId;
    return row;
}

inline const SignInEngine kSignInEngines[] = {
    {"JUGEM", MakeBlogFake<fakes::JugemBlogFake>(), &appdata::ServiceSettings::jugemPortal,
     fakes::JugemBlogFake::kPortalHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         // JUGEM's row, like Ameba's, carries no blog id.
         return AccountRow(f, "JUGEM", f.url(fakes::JugemBlogFake::kBlogHost, "/"));
     }},
    {"livedoor", MakeBlogFake<fakes::LivedoorBlogFake>(), &appdata::ServiceSettings::livedoorMember,
     fakes::LivedoorBlogFake::kMemberHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         // Livedoor posts on its admin host, which is separate from the member sign-in host.
         s.livedoorBlogAdmin = f.origin(fakes::LivedoorBlogFake::kAdminHost);
     },
     [](const fakes::BlogFake& f) {
         // The kind is taken from BlogKindCaption so it matches what PostByKind expects for this
         // engine.
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::LD1)),
                              f.url(fakes::LivedoorBlogFake::kBlogHost, "/"));
     }},
    {"Ninja", MakeBlogFake<fakes::NinjaBlogFake>(), &appdata::ServiceSettings::ninjaPortal,
     fakes::NinjaBlogFake::kPortalHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, std::string(BlogKindCaption(BlogKind::NINJA)),
                              f.url(fakes::NinjaBlogFake::kBlogHost, "/"));
     }},
    {"Seesaa", MakeBlogFake<fakes::SeesaaBlogFake>(), &appdata::ServiceSettings::seesaaBlog,
     fakes::SeesaaBlogFake::kHost, [](appdata::ServiceSettings&, const fakes::BlogFake&) {},
     [](const fakes::BlogFake& f) {
         return RowWithBlogId(f, "Seesaa", f.url(fakes::SeesaaBlogFake::kBlogHost, "/"));
     }},
    {"Ameba", MakeBlogFake<fakes::AmebaBlogFake>(), &appdata::ServiceSettings::amebaPortal,
     fakes::AmebaBlogFake::kPortalHost,
     [](appdata::ServiceSettings& s, const fakes::BlogFake& f) {
         // Ameba needs both its admin host and its entry host; the row's blog address is /myblog/
         // on the entry host.
         s.amebaBlogAdmin = f.origin(fakes::AmebaBlogFake::kAdminHost);
         s.amebaEntries = f.origin(fakes::AmebaBlogFake::kEntryHost);
     },
     [](const fakes::BlogFake& f) {
         return AccountRow(f, std::string(BlogKindCaption(BlogKind::AMEBLO)),
                           f.url(fakes::AmebaBlogFake::kEntryHost, "/myblog/"));
     }},
};
