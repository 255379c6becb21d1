// Shutting the computer down at the end of a countdown, and the Windows
// version code that chooses how ExitWindowsEx is asked.
#pragma once

#include <windows.h>

#include <functional>

// The three platform steps of a shutdown, in the order ShutDownComputer takes them.
struct ShutDownSteps {
    std::function<void()> startShutdownCommand;     // "shutdown.exe -s -f -t 0"
    std::function<void()> enableShutdownPrivilege;  // SeShutdownPrivilege in our token
    std::function<void(UINT flags)> exitWindows;    // ExitWindowsEx(flags, 0)
};

// The real steps.
ShutDownSteps SystemShutDownSteps();

// Replaces the steps ShutDownComputer takes. Only tests and the test build of
// the program call this; the program itself always takes the real steps.
void ReplaceShutDownSteps(ShutDownSteps steps);

// Starts the shutdown command, enables the shutdown privilege and asks
// ExitWindowsEx to power off (NT family) or shut down (others); every step is
// taken whatever the one before gave. Returns 0.
int ShutDownComputer();

// ExitWindowsEx's flags for a version code: power off on the NT family, shut down on the others.
UINT ExitWindowsFlagsFor(int versionCode);

// The kept version code: 0 when unknown, below 8 for Win32s and the 9x family,
// 8 and above for the NT family.
int GetWindowsVersionCode();

// The code for the answer of GetVersionExA; nullptr when it failed.
int WindowsVersionCodeOf(const OSVERSIONINFOA* version);
