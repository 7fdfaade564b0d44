#pragma once

#include "appdata/service_settings.h"
#include "blogs/blog_engine_context.h"
#include "blogs/blog_engine_dispatch.h"
#include "browsing/browser_routines.h"
#include "platform/clock.h"
#include "platform/net/http_client.h"
#include "tests/fakes/blog_fake.h"
#include "tests/fakes/fake_server.h"
#include "tests/fakes/reply.h"
#include "tests/support/browser_panel.h"

#include "tests/gui/blogs/blog_post_inputs.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The main window's browser side on its own (Panel4, the tool bar, the routines), the blog-address
// client, and service settings that point at a fake. Program time runs 33 times faster, so
// the engines' pauses and the settling pauses take milliseconds (the watchdog keeps its real 60 s).
class BlogEngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetTimeScaleForTests(0.03);
        BuildBrowserPanel(panel4, routines);
    }

    void TearDown() override {
        routines.reset();
        panel4.reset();
        platform::SetTimeScaleForTests(0);
    }

    BlogEngineContext Context(const SiteRow& row, const std::string& categoryWord = {}) {
        BlogEngineContext ctx{*routines, http, services, row, categoryWord, {}, {}};
        ctx.showStep = [this](const std::string& step) { steps.push_back(step); };
        ctx.localNow = [] {
            std::tm when{};
            when.tm_year = 2024 - 1900;
            when.tm_mon = 4; // May
            when.tm_mday = 7;
            when.tm_hour = 0;
            when.tm_min = 5;
            when.tm_sec = 9;
            return when;
        };
        return ctx;
    }

    // With the row pointed at a blog address where nothing answers, the post and the login both fail
    // before any request reaches the service. `post` is the engine's post; PostByKind when not given.
    using EnginePost = std::function<std::string(BlogEngineContext&, const std::string&, const std::string&)>;
    void ExpectDeadBlogAddressFailsFirst(SiteRow row, const fakes::FakeServer& server, EnginePost post = {}) {
        row.blogUrl = kDeadBlogAddress;
        BlogEngineContext ctx = Context(row);
        const std::string address =
            post ? post(ctx, kSjisTitle, kSjisBody) : PostByKind(row.kind, ctx, kSjisTitle, kSjisBody);
        EXPECT_EQ(address, "");
        EXPECT_FALSE(LoginByKind(row.kind, ctx));
        EXPECT_TRUE(server.requests().empty());
    }

    std::unique_ptr<QWidget> panel4;
    std::unique_ptr<TBrowserRoutines> routines;
    platform::HttpClient http{platform::HttpSettings::MainWindow()};
    appdata::ServiceSettings services;
    std::vector<std::string> steps;
};

// The requests of one method to a path on a host of the fake's server, oldest first.
inline std::vector<fakes::RecordedRequest> RequestsOf(const fakes::FakeServer& server,
                                                      const std::string& method, const std::string& host,
                                                      const std::string& path) {
    std::vector<fakes::RecordedRequest> found;
    for (auto& request : server.requestsTo(host, path))
        if (request.method == method)
            found.push_back(std::move(request));
    return found;
}

// A multipart/form-data body as the engines write it: one boundary, each field in its own part.
inline constexpr char kFormDataBoundary[] = "---------------------------7d7cb1e6031c";
inline std::string FormDataField(const std::string& name, const std::string& value) {
    return std::string("--") + kFormDataBoundary + "\r\nContent-Disposition: form-data; name=\"" + name +
           "\"\r\n\r\n" + value + "\r\n";
}
inline std::string FormDataEnd() {
    return std::string("--") + kFormDataBoundary + "--\r\n";
}

inline std::string Sjis(const std::string& utf8) {
    return fakes::FromUtf8(utf8, "Shift_JIS");
}
