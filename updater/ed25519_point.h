#pragma once

#include <string_view>

namespace updater {

// True when the 32 bytes encode, canonically, a point of the Ed25519 curve whose order is not small:
// y below the field prime, an x that goes with it, and eight times the point not the neutral point.
// A key of small order makes one signature verify for every message; one off the curve none.
bool IsStrongEd25519Point(std::string_view encoded);

} // namespace updater
