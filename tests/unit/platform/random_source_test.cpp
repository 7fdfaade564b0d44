/*
 * Checks the platform random sources: draws from the clock-seeded source stay within [0, range)
 * and reach every value, two sources reseeded together still differ, StirRandom draws with a known
 * series of ranges, and tests can swap the shared source. RecordingRandom logs each range it is
 * asked for, so calls can be counted and answers predicted.
 */
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Records the range of every draw and answers range - 1.
class RecordingRandom final : public platform::RandomSource {
  public:
    std::vector<int> ranges;
    void Randomize() override {}
    int Random(int range) override {
        ranges.push_back(range);
        // Answering range - 1 makes each answer known in advance, so SharedRandom().Random(10)
        // below must give 9; a range of zero or less answers 0.
        return range > 0 ? range - 1 : 0;
    }
};

} // namespace

TEST(ClockSeededRandom, DrawsStayInRange) {
    platform::ClockSeededRandom random;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = random.Random(36);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 36);
        seen.insert(r);
    }
    // Seeing all 36 values in 2000 draws shows that every value in range can come up, not only
    // that draws stay in bounds.
    EXPECT_EQ(seen.size(), 36u);
    // A range of 1, 0 or a negative number leaves 0 as the only answer.
    EXPECT_EQ(random.Random(1), 0);
    EXPECT_EQ(random.Random(0), 0);
    EXPECT_EQ(random.Random(-5), 0);
}

TEST(ClockSeededRandom, ReseedsInTheSameSecondGiveDifferentSequences) {
    platform::ClockSeededRandom a;
    platform::ClockSeededRandom b;
    a.Randomize();
    b.Randomize();
    std::vector<int> first, second;
    for (int i = 0; i < 16; ++i) {
        first.push_back(a.Random(1 << 30));
        second.push_back(b.Random(1 << 30));
    }
    // Sixteen draws from 2^30 values each make an accidental match of the whole sequence
    // negligible.
    EXPECT_NE(first, second);
}

TEST(StirRandom, DrawsWithRangesOneToCount) {
    RecordingRandom random;
    platform::StirRandom(random, 4);
    // StirRandom(random, 4) draws with ranges 1, 2, 3, 4 in that order, and a count of 0 draws
    // nothing.
    EXPECT_EQ(random.ranges, (std::vector<int>{1, 2, 3, 4}));
    random.ranges.clear();
    platform::StirRandom(random, 0);
    EXPECT_TRUE(random.ranges.empty());
}

TEST(SharedRandom, TestsCanPutAScriptedSourceInPlace) {
    RecordingRandom scripted;
    platform::SetSharedRandomForTests(&scripted);
    EXPECT_EQ(platform::SharedRandom().Random(10), 9);
    // Passing nullptr puts the default source back, so later tests never draw from this local
    // object once it is gone.
    platform::SetSharedRandomForTests(nullptr);
    EXPECT_NE(&platform::SharedRandom(), &scripted);
    EXPECT_EQ(scripted.ranges, (std::vector<int>{10}));
}
