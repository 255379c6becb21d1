// What the main window asks of the encoder supervision outside a run's own
// commands: forgetting any run at start, waiting for a run's workers at its
// end, and releasing the last run at close.
#pragma once

#include <windows.h>

// Forgets any run and records the window that is told of a run's changes and
// of its end; the window handle is all a run needs of the main window.
void ResetEncoderRunState(HWND mainWindow);

// Once a run has ended by itself: waits until its workers have handed over
// all it printed and how each of its processes ended (a few seconds at most).
void WaitForRunWorkers();

// Frees the pending-output store of the last run, with whatever else that run
// still holds once it has ended. Called when the main window closes; a run
// still going is kept, for WaitForEncoderRunToEnd.
void FreeOutputLineStore();

// Once the main window has closed: a run it started goes on, and the program
// keeps reading its output (for the folder's other windows) until it ends.
void WaitForEncoderRunToEnd();
