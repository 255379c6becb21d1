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

private:
    UniqueHandle mutex_;
    bool held_ = false;
};

// True while a run of this program folder has a process left.
bool IsFolderRunGoing();

// The job for a new run of the folder; empty when a run is going already.
UniqueHandle CreateFolderRunJob();

// The folder's job as another window sees it, for watching and stopping; empty when none.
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

    SharedRunTexts() = default;
    SharedRunTexts(SharedRunTexts&& other) noexcept;
    SharedRunTexts& operator=(SharedRunTexts&& other) noexcept;
    SharedRunTexts(const SharedRunTexts&) = delete;
    SharedRunTexts& operator=(const SharedRunTexts&) = delete;
    ~SharedRunTexts();

private:
    struct Block;
    char* Slot(int controlId) const;

    UniqueHandle mapping_;
    Block* view_ = nullptr;
};
