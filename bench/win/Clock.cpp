/*
 * Gives the system time as milliseconds since the Unix epoch, with FileTimeTicks joining a
 * FILETIME's halves into one 64-bit count.
 */
#include "bench/win/Clock.h"

#include <windows.h>

double WallClockMs() {
    constexpr unsigned long long kUnixEpochIn100ns = 116444736000000000ULL;
    FILETIME time;
    ::GetSystemTimePreciseAsFileTime(&time);
    return static_cast<double>(FileTimeTicks(time) - kUnixEpochIn100ns) / 10000.0;
}

unsigned long long FileTimeTicks(const FILETIME& time) {
    return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}
