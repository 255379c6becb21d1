// What the main window asks of the encoder supervision outside a run's own
// commands: forgetting any run at start, switching its controls, and freeing
// the output line store at close.
#pragma once

#include <windows.h>

// Forgets any run and records the window that receives the run's texts and
// control changes; the window handle is all a run needs of the main window.
void ResetEncoderRunState(HWND mainWindow);

// Switch the main window's controls on after a run (and at start) and off during one.
void EnableControlsAfterRun();
void DisableControlsDuringRun();

// Once a run has ended by itself: waits, handling the messages sent to this
// thread, until its workers have handed over all it printed and how each of
// its processes ended (a few seconds at most).
void WaitForRunWorkers();

// Frees the pending-output store of the last run, with whatever else that run
// still holds once it has ended. Called when the main window closes; a run
// still going is kept, for WaitForEncoderRunToEnd.
void FreeOutputLineStore();

// Once the main window has closed: a run it started goes on, and the program
// keeps reading its output (for the folder's other windows) until it ends.
void WaitForEncoderRunToEnd();
