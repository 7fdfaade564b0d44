#pragma once

#include <functional>

// Lets the window process its pending messages once, then tells whether a stop was requested (flgStop).
using SearchStopTest = std::function<bool()>;
