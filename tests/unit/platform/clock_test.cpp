/*
 * Checks the program clock. It covers a time scale set by tests to shorten program delays, the
 * rounding of scaled delays to real milliseconds, hang time-outs that ignore the scale, and a tick
 * counter whose source tests can replace. These overrides are process-wide, so the fixture resets
 * all three after each test to keep one test from affecting the next.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

namespace {

class ClockTest : public ::testing::Test {
  protected:
    void TearDown() override {
        platform::SetTimeScaleForTests(1.0);
        platform::SetHangTimeoutForTests(0);
        platform::SetTickSourceForTests({});
    }
};

// A scale of zero or below is not taken, and the scale stays 1.0.
TEST_F(ClockTest, ScaleOverrideAndInvalidValues) {
    platform::SetTimeScaleForTests(0.001);
    EXPECT_DOUBLE_EQ(platform::TimeScale(), 0.001);
    platform::SetTimeScaleForTests(0.0);
    EXPECT_DOUBLE_EQ(platform::TimeScale(), 1.0);
    platform::SetTimeScaleForTests(-2.0);
    EXPECT_DOUBLE_EQ(platform::TimeScale(), 1.0);
}

TEST_F(ClockTest, RealMsScalesRoundsAndClamps) {
    struct Case {
        double scale;
        std::uint32_t programMs;
        int realMs;
    };
    // Scaled values round to the nearest millisecond with halves going up: at 0.001, 1499 gives 1
    // and 1500 gives 2. A delay of 1 ms still gives 1 rather than 0. A result beyond int, such as
    // 4000000000 times 1000, clamps to INT_MAX.
    const Case cases[] = {
        {1.0, 0, 0},   {1.0, 500, 500},  {0.001, 3000, 3}, {0.001, 60000, 60},
        {0.001, 1, 1}, {0.001, 1499, 1}, {0.001, 1500, 2}, {1000.0, 4000000000u, INT_MAX},
    };
    for (const Case& c : cases) {
        platform::SetTimeScaleForTests(c.scale);
        EXPECT_EQ(platform::RealMs(c.programMs), c.realMs) << c.scale << " " << c.programMs;
    }
}

// A scaled clock must not shorten a time-out that catches a hang: the work it bounds takes real time.
TEST_F(ClockTest, HangTimeoutsKeepTheirRealLengthUnderAnyScale) {
    for (const double scale : {1.0, 0.5, 0.02, 0.001}) {
        platform::SetTimeScaleForTests(scale);
        EXPECT_EQ(platform::HangTimeoutMs(60000), 60000) << scale;
        EXPECT_EQ(platform::HangTimeoutMs(30000), 30000) << scale;
    }
    // A length too large for int clamps to INT_MAX.
    EXPECT_EQ(platform::HangTimeoutMs(4000000000u), INT_MAX);
}

TEST_F(ClockTest, AHangTimeoutOverrideReplacesEveryLengthUntilCleared) {
    platform::SetHangTimeoutForTests(150);
    EXPECT_EQ(platform::HangTimeoutMs(60000), 150);
    EXPECT_EQ(platform::HangTimeoutMs(30000), 150);
    // Setting 0 clears the override, so each length is returned unchanged again.
    platform::SetHangTimeoutForTests(0);
    EXPECT_EQ(platform::HangTimeoutMs(60000), 60000);
}

TEST_F(ClockTest, TicksRunFasterUnderASmallScale) {
    platform::SetTimeScaleForTests(0.001);
    const std::uint32_t start = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // At scale 0.001, each real millisecond counts as 1000 ticks. The unsigned difference stays
    // correct even if the count wraps between the two reads.
    EXPECT_GE(static_cast<std::uint32_t>(platform::TickCount() - start), 5000u);
}

TEST_F(ClockTest, TickSourceCanBeReplacedAndRestored) {
    // The value is just below the wrap point. An empty function restores the real source, which
    // then advances with time.
    platform::SetTickSourceForTests([] { return 0xFFFFFFF0u; });
    EXPECT_EQ(platform::TickCount(), 0xFFFFFFF0u);
    platform::SetTickSourceForTests({});
    const std::uint32_t first = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_NE(platform::TickCount(), first);
}

} // namespace
