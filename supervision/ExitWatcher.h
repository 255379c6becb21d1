// The end of a run that ends by itself: the exit watcher tells the run's
// window, which switches its controls on, shows the results and may offer the
// shutdown countdown.
#pragma once

#include <windows.h>

// Waits for the run's interpreters (one a lane) to end, or for Stop; takes a
// reference to its run as parameter. At the end of a run that ended by
// itself it posts kRunEndedMessage to the run's window.
DWORD WINAPI ExitWatcherThread(LPVOID run);
