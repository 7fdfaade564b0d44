#pragma once

// The engines' wait for a page to show what they look for, read again and again with pauses between.

#include "blogs/blog_engine_context.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct PagePoll {
    int reads = 1;
    std::uint32_t pauseMs = 0;
    // Pause before each read, or only after a read that missed.
    enum class Pause { BeforeEachRead, AfterEachMiss } pause = Pause::BeforeEachRead;
    // Pump events and give up on a stop before each read.
    bool watchStop = true;
    // A page that cannot be read ends the poll; otherwise it reads as empty and the poll goes on.
    bool unreadableEnds = true;
    // Runs before each read; may be empty.
    std::function<void()> beforeRead = {};
    std::function<std::optional<std::string>()> read = {};
    std::function<bool(std::string_view page)> found = {};
};

enum class PollEnd { Found, NotFound, Stopped, Unreadable };

struct PollResult {
    PollEnd end = PollEnd::NotFound;
    std::string page; // the page read last
};

// The stop is not looked at again after a find; PollForPage drops such a find for the callers that want
// only the page.
PollResult PollPage(const BlogEngineContext& ctx, const PagePoll& poll);

// The page that showed what the poll looks for; nothing when none did, an unreadable page ended the poll
// or the run was stopped. A poll that watches the stop also drops a find that a late stop follows.
std::optional<std::string> PollForPage(const BlogEngineContext& ctx, const PagePoll& poll);
