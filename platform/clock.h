#pragma once

#include <cstdint>
#include <functional>

// The one clock behind every pause and timer of the system. Program time runs at real time divided
// by the scale that QUORVEL_TIME_SCALE gives (default 1; tests use e.g. 0.001 so that a 3-second pause
// takes 3 ms). Waits measure program time with TickCount; Qt timers get RealMs of their interval.
// The scale shortens pauses only; time-outs that catch a hang keep their real length.
namespace platform {

// The scale: real milliseconds per program millisecond. Read from QUORVEL_TIME_SCALE on first use;
// a value that is missing, not a number or not above zero counts as 1.
double TimeScale();
// Overrides the scale for the rest of the process (or until called again); 0 or below restores 1.
void SetTimeScaleForTests(double scale);

// A 32-bit millisecond tick counter in program time; wraps around after 2^32 ms, so callers compare
// ticks by unsigned subtraction.
std::uint32_t TickCount();

// Replaces the tick source (tests drive it by hand, e.g. across the wrap-around); an empty function
// restores the real one.
using TickSource = std::function<std::uint32_t()>;
void SetTickSourceForTests(TickSource source);

// Real milliseconds for a program interval, for QTimer and sleeps: rounded, at least 1 for a
// non-zero interval, at most INT_MAX.
int RealMs(std::uint32_t programMs);

// Real milliseconds for a time-out that catches a hang (the browser watchdog, a wait for a lock):
// never scaled, since a faster program clock does not make a server answer or a process end sooner.
// QUORVEL_HANG_TIMEOUT_MS, or SetHangTimeoutForTests, replaces every such length with its own, for a
// test of the time-out itself.
int HangTimeoutMs(std::uint32_t realMs);
// Overrides the hang time-outs for the rest of the process (or until called again); 0 restores them.
void SetHangTimeoutForTests(std::uint32_t realMs);

} // namespace platform
