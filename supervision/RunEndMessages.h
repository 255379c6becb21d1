// What the exit watcher tells the main window at the end of a run that ended by itself.
#pragma once

#include <windows.h>

// The run has ended. wParam is 1 when the shutdown countdown follows; the
// window then keeps its summary until the countdown has been cancelled.
// lParam is 1 when another window of the program folder stopped the run.
constexpr UINT kRunEndedMessage = WM_APP + 1;
// The countdown was cancelled: the summary may be shown now.
constexpr UINT kShowSummaryMessage = WM_APP + 2;
