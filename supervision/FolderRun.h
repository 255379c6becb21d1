// A conversion run belongs to its program folder, not to the window that
// started it: one run at a time per folder, seen by every window of that
// folder in whichever process. Kernel objects named after the folder carry it
// between processes: the job that holds the run's processes, a lock held while
// a window decides to start and starts, and the run's status (RunStatus).
#pragma once

#include <windows.h>

#include <string>

#include "base/Handles.h"

// Held while a window checks for a run, writes the script and starts it: a
// second window of the folder waits, then finds the run going.
class FolderStartLock {
public:
    FolderStartLock();
    ~FolderStartLock();
    FolderStartLock(const FolderStartLock&) = delete;
    FolderStartLock& operator=(const FolderStartLock&) = delete;

    // False when another window kept the lock for seconds: a start is under way there.
    // Without a lock object to hold (the system refused one) a window goes on.
    bool Held() const { return owned_ || !mutex_; }

private:
    UniqueHandle mutex_;
    bool owned_ = false;
};

// True while a run of this program folder has a process left.
bool IsFolderRunGoing();

// Held by the window whose batch goes on, from its first run's start to its
// last run's end: between two runs of the batch no process is left, and the
// folder's other windows that show the batch wait for the run that follows.
// Gone with its process. Made and dropped on the window's thread.
class FolderBatchMark {
public:
    FolderBatchMark();
    ~FolderBatchMark();
    FolderBatchMark(const FolderBatchMark&) = delete;
    FolderBatchMark& operator=(const FolderBatchMark&) = delete;

private:
    UniqueHandle mutex_;
    bool owned_ = false;
};

// True while a window of another thread holds the folder's batch mark.
bool IsFolderBatchGoing();

class RunStatus;

// The name of a kernel object of kind `kind` that belongs to this program folder.
std::string FolderObjectName(const char* kind);

// The job for a new run of the folder, under a name of its own that `status`
// publishes to the folder's other windows (each run a new job: the system
// ties a job to one watcher of its process reports). The caller has found no
// run of the folder going, under the start lock.
UniqueHandle CreateFolderRunJob(RunStatus& status);

// The job of the folder's latest run as another window sees it, for one look
// or a stop; empty when none. Held no longer than that: the run ends with the
// last handle of its job, which is its own window's process's.
UniqueHandle OpenFolderRunJob();
UniqueHandle OpenRunJob(const std::string& name);

// Processes left in `job`.
int ActiveProcessCount(HANDLE job);
