#pragma once

#include "appdata/service_settings.h"
#include "platform/net/http_client.h"
#include "search/search_runner.h"
#include "tests/fakes/fake_server.h"
#include "tests/fakes/video_site_fake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A search against fake video sites over real HTTP, with the main window's two clients.
class SearchFixture : public ::testing::Test {
  protected:
    SearchFixture() { services.fc2VideoSalt = "0123456789abcdef"; }

    VideoSearchContext context() {
        // Requests simply wait here, so the stop tests counted are the search's own.
        return {http1, http2, services, [this] { return ++stopTests > stopAfter; }, autoMode, {}};
    }

    // Videos v<first> ... v<first + count - 1> titled "clip <n>".
    static std::vector<fakes::FakeVideo> Videos(int first, int count, const std::string& prefix = "v") {
        std::vector<fakes::FakeVideo> videos;
        for (int n = first; n < first + count; ++n)
            videos.push_back(
                {prefix + std::to_string(n), "clip " + std::to_string(n), "about " + std::to_string(n)});
        return videos;
    }

    fakes::FakeServer server;
    platform::HttpClient http1{platform::HttpSettings::MainWindow()};
    platform::HttpClient http2{platform::HttpSettings::MainWindow()};
    appdata::ServiceSettings services;
    bool autoMode = false;
    int stopTests = 0;
    int stopAfter = 1 << 30; // the stop test answers true from this many tests on
};

// Keyword box text "猫　dog" in Shift-JIS (a full-width space between the words) and its encodings.
inline const std::string kCatDogKeyword = "\x94\x4C\x81\x40"
                                          "dog";
inline const std::string kCatDogEncoded = "%E7%8C%AB+dog";
// "猫" in UTF-8 and Shift-JIS.
inline const std::string kCatUtf8 = "\xE7\x8C\xAB";
inline const std::string kCatSjis = "\x94\x4C";
