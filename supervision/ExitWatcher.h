// The end of a run that ends by itself: the controls come back and, when the
// user asked for it, the shutdown countdown runs.
#pragma once

#include <windows.h>

struct EncoderRunState;

// Waits for the run's interpreters (one a lane) to end, or for Stop; takes a
// reference to its run as parameter.
DWORD WINAPI ExitWatcherThread(LPVOID run);

// Runs on the watcher thread once the run has ended by itself: tells the main
// window (kRunEndedMessage), switches its controls on and offers the countdown.
void FinishEncoderRun(const EncoderRunState& run);

// Shows the countdown; when it runs out, shuts the computer down and ends the
// main window, and gives back true. False when it was cancelled.
bool OfferShutDown();
