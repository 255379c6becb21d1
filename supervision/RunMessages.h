// What a run posts to the window that shows it. The window reads the run's
// status (RunStatus) when it gets them; nothing else of the run reaches it.
#pragma once

#include <windows.h>

// The run has ended by itself (its exit watcher). lParam is 1 when another
// window of the program folder stopped it.
constexpr UINT kRunEndedMessage = WM_APP + 1;
// Something that shows at once has changed: a file started, a lane ended, or
// a window of the program folder asked for the run to be paused or to go on.
constexpr UINT kRunChangedMessage = WM_APP + 2;
