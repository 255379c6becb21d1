// The platform's part of the end of a run: shutting the computer down at the
// end of a countdown, sleep and hibernation, the notification sound, and the
// Windows version code that chooses how ExitWindowsEx is asked.
#pragma once

#include <windows.h>

#include <functional>

// The platform steps at the end of a run: the shutdown's three in the order
// ShutDownComputer takes them, the suspend request and the sound.
struct ShutDownSteps {
    std::function<void()> startShutdownCommand;        // "shutdown.exe -s -f -t 0"
    std::function<void()> enableShutdownPrivilege;     // SeShutdownPrivilege in our token
    std::function<void(UINT flags)> exitWindows;       // ExitWindowsEx(flags, 0)
    std::function<void(bool hibernate)> suspend;       // powrprof's SetSuspendState(hibernate, FALSE, FALSE)
    std::function<void(bool toItsEnd)> playDoneSound;  // the system's notification sound
};

// The real steps.
ShutDownSteps SystemShutDownSteps();

// Replaces the steps ShutDownComputer, SuspendComputer and PlayDoneSound take.
// Only tests and the test build of the program call this; the program itself
// always takes the real steps.
void ReplaceShutDownSteps(ShutDownSteps steps);

// Starts the shutdown command, enables the shutdown privilege and asks
// ExitWindowsEx to power off (NT family) or shut down (others); every step is
// taken whatever the one before gave. Returns 0.
int ShutDownComputer();

// Enables the shutdown privilege, as the shutdown does, then asks the system
// to sleep or hibernate. Returns 0; back once the computer has woken, or at
// once when it would not suspend.
int SuspendComputer(bool hibernate);

// The system's notification sound; with `toItsEnd`, returns once it has played
// (the program is about to end, which would cut it short).
void PlayDoneSound(bool toItsEnd);

// ExitWindowsEx's flags for a version code: power off on the NT family, shut down on the others.
UINT ExitWindowsFlagsFor(int versionCode);

// The kept version code: 0 when unknown, below 8 for Win32s and the 9x family,
// 8 and above for the NT family.
int GetWindowsVersionCode();

// The code for the answer of GetVersionExA; nullptr when it failed.
int WindowsVersionCodeOf(const OSVERSIONINFOA* version);
