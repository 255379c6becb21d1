// Ending an interpreter between two programs. An interpreter creates each
// program of its script suspended and lets it go once it has started it; an
// interpreter ended in between would leave that program suspended for good,
// and the run, which waits for its job to empty, would never end.
#pragma once

#include <windows.h>

// Ends the interpreter `interpreter` (process id `interpreterId`) of a run
// whose processes are in `job`, with `exitCode`, at a moment when none of its
// programs is still being started: it is held meanwhile, and let go for a
// moment when one is. `paused` tells that the run's pause holds every thread
// of the job once as well. After about half a second it is ended regardless.
void EndInterpreterBetweenPrograms(HANDLE job, HANDLE interpreter, DWORD interpreterId, bool paused, UINT exitCode);
