/*
 * Builds the 30-character OAuth nonce. Before each character, StirRandom is fed the current second
 * of the minute, and then one draw of Random(36) picks a digit or a lower-case letter.
 */
#include "twitter/oauth_nonce.h"

#include "textutil/date_time.h"

namespace {

constexpr int kNonceLength = 30;

int CurrentSecondOfMinute() {
    return DecodeDateTime(Now()).second;
}

char NonceCharacter(int r) {
    // Values 0-9 map to '0'-'9' and 10 upward to 'a' onward; for example, 12 gives 'c'.
    return static_cast<char>(r < 10 ? '0' + r : 'a' + (r - 10));
}

} // namespace

std::string make_nonce() {
    return make_nonce(platform::SharedRandom(), CurrentSecondOfMinute);
}

std::string make_nonce(platform::RandomSource& random, const std::function<int()>& secondOfMinute) {
    std::string nonce;
    nonce.reserve(kNonceLength);
    for (int i = 0; i < kNonceLength; ++i) {
        platform::StirRandom(random, secondOfMinute());
        nonce += NonceCharacter(random.Random(36));
    }
    return nonce;
}
