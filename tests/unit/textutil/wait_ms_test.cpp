#include "platform/clock.h"
#include "textutil/toolstd.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

class WaitMsTest : public ::testing::Test {
  protected:
    void TearDown() override {
        platform::SetTimeScaleForTests(1.0);
        platform::SetTickSourceForTests({});
    }
};

TEST_F(WaitMsTest, ReturnsAfterMoreThanTheProgramMilliseconds) {
    platform::SetTimeScaleForTests(0.001);
    const std::uint32_t start = platform::TickCount();
    WaitMs(3000);
    EXPECT_GT(static_cast<std::uint32_t>(platform::TickCount() - start), 3000u);
}

TEST_F(WaitMsTest, ZeroStillProcessesPendingEventsOnce) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    WaitMs(0);
    EXPECT_TRUE(ran);
}

TEST_F(WaitMsTest, CountsAcrossTheWrapOfTheTickCounter) {
    std::uint32_t tick = 0xFFFFFF00u;
    int reads = 0;
    platform::SetTickSourceForTests([&] {
        ++reads;
        const std::uint32_t now = tick;
        tick += 7;
        return now;
    });
    WaitMs(1000);
    // 1000 ms at 7 ms a read: the counter wrapped after about 37 reads, and the wait went on to 1001 ms.
    EXPECT_EQ(reads, 1 + 1000 / 7 + 1);
    EXPECT_LT(tick, 0x1000u);
}

TEST_F(WaitMsTest, TimersFireInsideTheWait) {
    bool fired = false;
    // The clock stands still until the timer has fired, so the wait ends only through the event loop.
    platform::SetTickSourceForTests([&fired] { return fired ? 100000u : 0u; });
    QTimer::singleShot(5, [&fired] { fired = true; });
    WaitMs(1000);
    EXPECT_TRUE(fired);
}

} // namespace
