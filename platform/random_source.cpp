/*
 * Supplies the shared generator, which is a static ClockSeededRandom unless a test source was set,
 * along with range-checked draws and stirring.
 */
#include "platform/random_source.h"

#include <chrono>

namespace platform {
namespace {

RandomSource* override_source = nullptr;

std::uint64_t ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

} // namespace

ClockSeededRandom::ClockSeededRandom() : engine_(ClockSeed()) {}

void ClockSeededRandom::Randomize() {
    engine_.seed(ClockSeed());
}

int ClockSeededRandom::Random(int range) {
    if (range <= 0)
        return 0;
    // A range of 6 gives draws from 0 to 5, each equally likely.
    std::uniform_int_distribution<int> draw(0, range - 1);
    return draw(engine_);
}

RandomSource& SharedRandom() {
    static ClockSeededRandom shared;
    // The override is read on every call, so setting or clearing it takes effect at once.
    return override_source ? *override_source : shared;
}

void SetSharedRandomForTests(RandomSource* source) {
    override_source = source;
}

void StirRandom(RandomSource& random, int count) {
    for (int k = 1; k <= count; ++k)
        random.Random(k);
}

} // namespace platform
