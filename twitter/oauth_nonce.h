#pragma once

#include "platform/random_source.h"

#include <functional>
#include <string>

// The nonce of every OAuth-signed request: 30 characters of 0-9 and a-z drawn from the shared
// generator. Before each character the generator is stirred by as many throw-away draws as the
// current second of the minute counts.
std::string make_nonce();

// The same with the generator and the second of the minute (0-59) given, for tests.
std::string make_nonce(platform::RandomSource& random, const std::function<int()>& secondOfMinute);
