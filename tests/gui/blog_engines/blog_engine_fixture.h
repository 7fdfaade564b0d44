#pragma once

#include "mainwindow/browser_routines.h"
#include "mainwindow/service_settings.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "services/blog_engine_context.h"
#include "services/blog_engine_dispatch.h"
#include "tests/fakes/blog_fake.h"
#include "textutil/controls/cbeditex.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The main window's browser side on its own (Panel4, the tool bar, the routines), the blog-address
// client, and service settings that point at a fake. Program time runs 33 times faster, so
// the engines' pauses and the settling pauses take milliseconds (the watchdog keeps its floor of 5 s).
class BlogEngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetTimeScaleForTests(0.03);
        panel4 = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(panel4.get());
        TBrowserRoutines::Toolbar toolbar;
        toolbar.bBack = new QToolButton(panel4.get());
        toolbar.bGo = new QToolButton(panel4.get());
        toolbar.eURL = new TCBEditEx(panel4.get());
        toolbar.bRef = new QToolButton(panel4.get());
        toolbar.bStop = new QToolButton(panel4.get());
        column->addWidget(toolbar.eURL);
        panel4->resize(800, 600);
        panel4->show();
        routines = std::make_unique<TBrowserRoutines>(panel4.get(), toolbar);
        routines->ReCreateBrowser(false);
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

    std::unique_ptr<QWidget> panel4;
    std::unique_ptr<TBrowserRoutines> routines;
    platform::HttpClient http{platform::HttpSettings::MainWindow()};
    mainwindow::ServiceSettings services;
    std::vector<std::string> steps;
};

// A blog address where nothing answers.
inline constexpr char kDeadBlogAddress[] = "http://dead.localhost:9/";

// Shift-JIS texts of the posts: a title of Japanese text with the characters that need encoding, and
// a body of HTML with them.
// "動画 & テスト+1=100% ~ まとめ" / "<p>本文 & a+b=c 50% ~ 終わり</p>"
inline const std::string kSjisTitle =
    "\x93\xae\x89\xe6 & \x83\x65\x83\x58\x83\x67+1=100% ~ \x82\xdc\x82\xc6\x82\xdf";
inline const std::string kSjisBody = "<p>\x96\x7b\x95\xb6 & a+b=c 50% ~ \x8f\x49\x82\xed\x82\xe8</p>";
// The same texts as the services receive them.
inline const std::string kUtf8Title = "動画 & テスト+1=100% ~ まとめ";
inline const std::string kUtf8Body = "<p>本文 & a+b=c 50% ~ 終わり</p>";
