// A conversion run belongs to its program folder, not to the window that
// started it: one run at a time per folder, seen by every window of that
// folder in whichever process. Kernel objects named after the folder carry it
// between processes: the job that holds the run's processes, a lock held while
// a window decides to start and starts, and a small shared block with what
// the run shows.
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

class SharedRunTexts;

// The job for a new run of the folder, under a name of its own that `texts`
// publishes to the folder's other windows (each run a new job: the system
// ties a job to one watcher of its process reports). The caller has found no
// run of the folder going, under the start lock.
UniqueHandle CreateFolderRunJob(SharedRunTexts& texts);

// The job of the folder's latest run as another window sees it, for watching
// and stopping; empty when none.
UniqueHandle OpenFolderRunJob();

// Processes left in `job`.
int ActiveProcessCount(HANDLE job);

// What the run shows in the file and encoding boxes, and whether a window
// stopped it, shared between the windows of the folder. Written by the run's
// own reader, read by a window that watches the run.
class SharedRunTexts {
public:
    // The run's own block (created anew, emptied) or another window's view of it.
    static SharedRunTexts Create();
    static SharedRunTexts Open();

    explicit operator bool() const { return view_ != nullptr; }
    void Publish(int controlId, const std::string& text);
    std::string Read(int controlId) const;
    void MarkStopped();
    bool WasStopped() const;
    void PublishJobName(const std::string& name);
    std::string JobName() const;

    SharedRunTexts() = default;
    SharedRunTexts(SharedRunTexts&& other) noexcept;
    SharedRunTexts& operator=(SharedRunTexts&& other) noexcept;
    SharedRunTexts(const SharedRunTexts&) = delete;
    SharedRunTexts& operator=(const SharedRunTexts&) = delete;
    ~SharedRunTexts();

private:
    struct Block;
    char* Slot(int controlId) const;
    void WriteSlot(char* slot, const std::string& text);
    std::string ReadSlot(const char* slot) const;

    UniqueHandle mapping_;
    Block* view_ = nullptr;
};
