// Pausing a run: every thread of every process in the run's job is suspended,
// so its encoders stop where they are, and later resumed. Under Wine the
// encoder bridge passes the pause on to the host encoder, which runs outside
// the Windows processes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <vector>

#include "base/Handles.h"
#include "supervision/pause/RunProcesses.h"

class JobPause {
public:
    // Suspends every thread of every process in `job` (opened with at least
    // JOB_OBJECT_QUERY) once, and nothing outside it. Passes over the job
    // until a pass meets no thread it has not held, so a process or thread
    // started meanwhile is held too (PauseSweep.h).
    explicit JobPause(HANDLE job);
    // Resumes each thread it suspended, once: a thread that someone else had
    // suspended as well stays suspended. Threads that have ended since (the
    // job was terminated meanwhile) are passed over.
    ~JobPause();

    JobPause(const JobPause&) = delete;
    JobPause& operator=(const JobPause&) = delete;

    // The threads it holds suspended; 0 when the job had no process left.
    std::size_t SuspendedThreadCount() const { return threads_.size(); }

private:
    std::vector<UniqueHandle> threads_;  // in the order they were suspended
};
