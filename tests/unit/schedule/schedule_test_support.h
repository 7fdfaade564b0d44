#pragma once

#include "platform/random_source.h"
#include "schedule/schedule_row.h"

#include <deque>
#include <ostream>
#include <vector>

// A generator whose draws the test sets: each draw takes the next answer (0 once they run out) and
// records the range it was asked for.
class ScheduleScriptedRandom final : public platform::RandomSource {
  public:
    explicit ScheduleScriptedRandom(std::vector<int> answers = {})
        : answers_(answers.begin(), answers.end()) {}

    void Randomize() override { ++reseeds; }
    int Random(int range) override {
        ranges.push_back(range);
        if (answers_.empty() || range <= 0)
            return 0;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer < range ? answer : range - 1;
    }

    std::vector<int> ranges;
    int reseeds = 0;

  private:
    std::deque<int> answers_;
};

// Puts a scripted generator in place of the shared one for the life of a test.
class SharedRandomScope {
  public:
    explicit SharedRandomScope(platform::RandomSource& source) { platform::SetSharedRandomForTests(&source); }
    ~SharedRandomScope() { platform::SetSharedRandomForTests(nullptr); }
    SharedRandomScope(const SharedRandomScope&) = delete;
    SharedRandomScope& operator=(const SharedRandomScope&) = delete;
};

namespace schedule {
inline void PrintTo(const ScheduleRow& row, std::ostream* out) {
    *out << '{' << row.Caption << " | " << row.Keyword << " | " << row.DueTime << '}';
}
} // namespace schedule
