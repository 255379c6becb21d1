// The main window's controls during a run and after it.
#pragma once

#include <windows.h>

// Switch the main window's controls on after a run (and at start) and off
// during one. Stop and About are never switched; in player mode Help,
// Generate command line and Run command line stay as the template has them, off.
void EnableControlsAfterRun(HWND mainWindow);
void DisableControlsDuringRun(HWND mainWindow);
// During the window's own run Add and Add folder stay on: what they add
// waits for a run that follows (a drop is taken as well).
void TakeAdditionsDuringRun(HWND mainWindow);
