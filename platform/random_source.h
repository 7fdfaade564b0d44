#pragma once

#include <random>

// The one pseudo-random generator of the system: the free-space choice, the hit choice, the OAuth
// nonce, the site choice of video rows and the schedule spread all draw from SharedRandom().
namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the clock.
    virtual void Randomize() = 0;
    // A number in 0 .. range - 1; 0 when range is 0 or below.
    virtual int Random(int range) = 0;
};

// The generator behind SharedRandom(): a Mersenne twister seeded from the nanosecond clock, so two
// reseeds in the same second still give different sequences.
class ClockSeededRandom final : public RandomSource {
public:
    ClockSeededRandom();
    void Randomize() override;
    int Random(int range) override;

private:
    std::mt19937_64 engine_;
};

RandomSource& SharedRandom();
// Puts a scripted source in place of the shared generator; nullptr restores the real one.
void SetSharedRandomForTests(RandomSource* source);

// Draws count numbers and throws them away, the k-th with the range k (k = 1 .. count).
void StirRandom(RandomSource& random, int count);

} // namespace platform
