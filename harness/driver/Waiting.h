// Time and waiting for a driver that watches the program from another process.
#pragma once

#include <windows.h>

// Milliseconds of the performance counter: for intervals measured in this process.
double NowMs();

// Waits until `done` holds, asking every `pollMs`; false after the time-out.
template <class Condition>
bool WaitUntil(Condition done, double timeoutMs, DWORD pollMs = 1) {
    const double end = NowMs() + timeoutMs;
    while (!done()) {
        if (NowMs() > end) return false;
        ::Sleep(pollMs);
    }
    return true;
}
