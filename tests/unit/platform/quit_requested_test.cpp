#include "platform/quit_requested.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class QuitWhenUnheldTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SetQuitRequested(false); }

    int quits = 0;
};

TEST_F(QuitWhenUnheldTest, QuitsAtOnceWhenNothingHoldsIt) {
    platform::QuitWhenUnheld([this] { ++quits; });
    EXPECT_EQ(quits, 1);
}

// A wait whose answer still matters holds the quit back: it comes once, when the last hold ends.
TEST_F(QuitWhenUnheldTest, AHeldQuitComesOnceWhenTheLastHoldEnds) {
    auto outer = std::make_unique<platform::QuitHold>();
    auto inner = std::make_unique<platform::QuitHold>();
    platform::QuitWhenUnheld([this] { ++quits; });
    EXPECT_EQ(quits, 0);
    inner.reset();
    EXPECT_EQ(quits, 0);
    outer.reset();
    EXPECT_EQ(quits, 1);
    { const platform::QuitHold again; }
    EXPECT_EQ(quits, 1);
}

// A quit request that goes away takes its held quit with it.
TEST_F(QuitWhenUnheldTest, AWithdrawnRequestDropsTheHeldQuit) {
    auto hold = std::make_unique<platform::QuitHold>();
    platform::SetQuitRequested(true);
    platform::QuitWhenUnheld([this] { ++quits; });
    platform::SetQuitRequested(false);
    hold.reset();
    EXPECT_EQ(quits, 0);
}

} // namespace
