// What a run shows, kept in one place: the files it converts now, the
// encoder's latest status line, how far the batch is, whether it is paused
// and whether a window stopped it. The run's workers only record into it; a
// window shows it, its own run's or, opened by name, that of a run another
// window of the program folder started. It lives in a block of shared memory named after the
// program folder, so every window of the folder, in any process, reads the
// same; the job that holds the run's processes is named there too.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "base/Handles.h"
#include "supervision/BatchProgress.h"
#include "supervision/RunningFiles.h"

// The run as it stands, as one read of it.
struct RunSnapshot {
    std::string files;       // the file box: the input file of each lane converting one
    std::string statusLine;  // the encoding box: the latest status line of any lane
    BatchProgressReport progress;  // fileCount 0 while none was recorded
    bool someFileFailed = false;
    bool stopped = false;    // a window stopped the run
    bool paused = false;     // every process of the run is held still
    bool pausable = false;   // the run's own window is open: it takes requests to pause or go on
    // The run was paused because an output drive ran short of room: the
    // output folder, its free space and what the files there still need.
    std::string diskFullFolder;  // empty while no such pause holds
    std::uint64_t diskFreeBytes = 0;
    std::uint64_t diskNeededBytes = 0;
    int diskFullCount = 0;  // how many such pauses the run has had
};

class RunStatus : public BatchProgressSink {
public:
    // The status of a new run of the folder: the block created anew, emptied.
    static std::shared_ptr<RunStatus> Create();
    // The status of the folder's latest run, as another window sees it; null when there is none.
    static std::shared_ptr<RunStatus> Open();

    RunStatus(const RunStatus&) = delete;
    RunStatus& operator=(const RunStatus&) = delete;
    ~RunStatus();

    // Recorded by the run's workers. A file that starts and a lane that ends
    // show at once: `window`, the run's own window, is sent one "run changed"
    // message (kRunChangedMessage) until it has read the status again. It is
    // also the window that pauses the run for the folder's windows; null once
    // it has closed.
    void TellOnChange(HWND window);
    void RecordFileStarted(std::size_t lane, const std::string& file);
    void RecordLaneEnded(std::size_t lane);
    void RecordStatusLine(const std::string& line);
    void RecordProgress(const BatchProgressReport& progress, bool someFileFailed) override;
    // Any window of the folder that stops the run.
    void MarkStopped();
    void PublishJobName(const std::string& name);
    // Any window of the folder: the run is to be paused, or to go on. The
    // run's own window follows (the threads it suspends are its process's).
    void RequestPause(bool paused);
    // The run's own window, once it has paused the run or let it go on.
    void RecordPaused(bool paused);
    // The run's space watch: an output drive ran short, and the run is to be
    // paused; or the run goes on again (the user made room and resumed it).
    void RecordDiskFull(const std::string& folder, std::uint64_t freeBytes, std::uint64_t neededBytes);
    void RecordDiskRoom();

    // Read by a window, and by the run itself.
    RunSnapshot Read() const;
    bool WasStopped() const;
    std::string JobName() const;
    bool PauseRequested() const;
    // The run is held still now (read without counting as the window's read).
    bool IsPaused() const;
    HWND OwnWindow() const;

private:
    struct Block;
    RunStatus() = default;
    // Runs `write` on the block as one change that readers see whole.
    template <class Write>
    void Change(Write write);
    Block Copy() const;
    void TellWindow();

    UniqueHandle mapping_;
    Block* view_ = nullptr;
    std::mutex writing_;          // the run's workers write one at a time
    RunningFiles files_;          // under `writing_`
    std::atomic<HWND> window_{nullptr};
    mutable std::atomic<bool> changeTold_{false};
};
