// Clocks of the benchmark driver.
#pragma once

#include <windows.h>

// Milliseconds of the performance counter: for intervals measured in this process.
double NowMs();

// Milliseconds since 1970 of the precise system time: lines up with the
// Linux-side samples (CLOCK_REALTIME), which see processes this side cannot.
double WallClockMs();

// A FILETIME as one count of 100 ns units.
unsigned long long FileTimeTicks(const FILETIME& time);
