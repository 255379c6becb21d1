// The main window's own message for files given to it, apart from the run's.
#pragma once

#include <windows.h>

// Posted to the main window: take the files given on the command line or
// handed over by another copy of the program.
constexpr UINT kTakeGivenMessage = WM_APP + 0x20;
// Posted to the main window by the watched folder's worker: files found ready, or the watch's state changed.
constexpr UINT kWatchChangedMessage = WM_APP + 0x21;
