// What the run's supervision asks the system about processes and threads:
// the processes of a job, the threads of the system, a process's creator,
// and suspending a thread until it has really stopped.
#pragma once

#include <windows.h>

#include <vector>

#include "supervision/pause/PauseSweep.h"

// The ids of the processes in `job` now; none when it cannot be asked.
std::vector<DWORD> ProcessesInJob(HANDLE job);

// Every thread of the system now, with its process.
std::vector<ListedThread> SystemThreads();

// The process that created `process`, as the system recorded it; 0 when unknown.
DWORD ParentOf(HANDLE process);

// Suspends `thread` (opened with THREAD_SUSPEND_RESUME and THREAD_GET_CONTEXT)
// and returns how often it was suspended before, (DWORD)-1 on failure. A
// thread that was running has stopped by the time this returns.
DWORD SuspendUntilStopped(HANDLE thread);
