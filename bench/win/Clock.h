// Clocks of the benchmark driver besides the window driver's NowMs
// (harness/driver/Waiting.h).
#pragma once

#include <windows.h>

// Milliseconds since 1970 of the precise system time: lines up with the
// Linux-side samples (CLOCK_REALTIME), which see processes this side cannot.
double WallClockMs();

// A FILETIME as one count of 100 ns units.
unsigned long long FileTimeTicks(const FILETIME& time);
