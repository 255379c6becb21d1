// The processes of a run, as its job reports them: which ended, with what
// exit code, and, with several lanes, which lane's interpreter started it.
// The monitor learns from it how each file's encoder ended, which the
// script's own lines never tell.
#pragma once

#include <windows.h>

struct EncoderRunState;

// Lets the run's job report its processes, before any process is in it.
// False when it cannot (the run then goes on without the reports).
bool WatchRunProcesses(EncoderRunState& run);

// Hands each ended process of the run to its monitor, until the job has no
// process left. Takes a reference to its run as parameter.
DWORD WINAPI ProcessWatchThread(LPVOID run);
