/*
 * Tests make_nonce with a scripted RandomSource and with its default generator. The script answers
 * draws of range 36 from a repeating list and zero to every other range, and it records each range
 * asked, which exposes both the mapping of draws to characters and the stirring draws made before
 * each character.
 */
#include "twitter/oauth_nonce.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Answers the scripted numbers for draws of range 36 and records the ranges of all draws.
class ScriptedRandom final : public platform::RandomSource {
  public:
    std::vector<int> answers;
    std::vector<int> ranges;
    void Randomize() override {}
    int Random(int range) override {
        ranges.push_back(range);
        if (range != 36)
            return 0;
        // The answer list must not be empty; it repeats, so four answers fill all 30 characters.
        const int r = answers[next_ % answers.size()];
        ++next_;
        return r;
    }

  private:
    std::size_t next_ = 0;
};

} // namespace

TEST(MakeNonce, MapsDrawsToDigitsAndLowerCaseLetters) {
    ScriptedRandom random;
    random.answers = {0, 9, 10, 35};
    EXPECT_EQ(make_nonce(random, [] { return 0; }), "09az09az09az09az09az09az09az09");
}

TEST(MakeNonce, StirsBeforeEachCharacterAsManyTimesAsTheSecondCounts) {
    for (const int second : {0, 1, 7, 59}) {
        ScriptedRandom random;
        random.answers = {5};
        const std::string nonce = make_nonce(random, [second] { return second; });
        EXPECT_EQ(nonce, std::string(30, '5'));
        // Per character: one draw each of range 1 up to the second, then the range-36 draw; second
        // 0 leaves only the 30 range-36 draws.
        std::vector<int> expected;
        for (int c = 0; c < 30; ++c) {
            for (int k = 1; k <= second; ++k)
                expected.push_back(k);
            expected.push_back(36);
        }
        EXPECT_EQ(random.ranges, expected) << second;
    }
}

TEST(MakeNonce, SharedGeneratorGivesFreshNoncesOfTheAlphabet) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string nonce = make_nonce();
        ASSERT_EQ(nonce.size(), 30u);
        EXPECT_EQ(nonce.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos)
            << nonce;
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 50u);
}
