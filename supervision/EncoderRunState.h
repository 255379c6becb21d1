// One conversion run: the interpreters of its batch script (one, or one a
// lane when several files convert at once) and everything they start, kept
// together in one job object; the two pipes each interpreter writes into, with
// a reader on each; the exit watcher and the process watch. The user
// interface thread holds it through its window's EncoderRun; each worker
// holds its own reference, so what a worker uses stays valid until it has
// ended, however the run ends.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Handles.h"
#include "supervision/OutputParser.h"
#include "supervision/RunStatus.h"
#include "supervision/pause/JobPause.h"

class BatchMonitor;

// One interpreter of the run, with its pipes and their readers.
struct RunLane {
    UniqueHandle process;  // the interpreter of the lane's script
    DWORD processId = 0;
    UniqueHandle outputRead;
    UniqueHandle errorRead;
    UniqueHandle outputReaderThread;
    UniqueHandle errorDrainThread;
    OutputLineStore lineStore;  // used by the lane's output reader only
    // Held while error output is taken from the pipe and counted, and while an
    // encoder's end is reckoned from what was counted and what is still in
    // the pipe: no byte is ever read but not counted at that moment.
    std::unique_ptr<std::mutex> errorLock = std::make_unique<std::mutex>();
};

class InterpreterHolds;

struct EncoderRunState {
    HWND window = nullptr;  // told of the run's changes and of its end
    UniqueHandle job;      // every process of this run, and nothing else; published to the folder's other windows
    std::vector<RunLane> lanes;  // set before any worker starts, never resized
    UniqueHandle stopEvent;  // manual reset: Stop tells the exit watcher to end
    UniqueHandle endEvent;   // manual reset: the run has ended; the readers take the rest without pausing
    UniqueHandle exitWatcherThread;
    UniqueHandle processPort;          // the job reports each process's start and end here
    UniqueHandle processWatchThread;
    UniqueHandle spaceWatchThread;     // the room on the output drives (pause/SpaceWatch.h)
    UniqueHandle fileStartedEvent;     // auto reset: a file has started; the space watch looks at once
    HWND consoleWindow = nullptr;      // a console window of the run, when one was found
    std::atomic<bool> stopped{false};  // taken by Stop: the readers end, no shutdown is offered
    std::atomic<bool> stopAfterCurrentFile{false};  // the interpreters are held or ended; their last files finish
    // The interpreters held for it, until each is ended or the request taken
    // back (StopAfterFile.h); set and cleared on the user interface thread.
    std::shared_ptr<InterpreterHolds> interpreterHolds;
    std::shared_ptr<BatchMonitor> batch;  // each file's state, the log and the results; none for a bare run
    std::shared_ptr<RunStatus> status;    // what the run shows, for this window and the folder's others
    // Held while the run is paused; used on the user interface thread only
    // (pause/RunPause.cpp). A run that ends while paused lets go of it with the rest.
    std::unique_ptr<JobPause> pause;
};

// True while an interpreter of the run is still running.
bool IsProcessRunning(const EncoderRunState& run);

// True when `window` exists and belongs to a process of this run.
bool IsWindowOfRun(const EncoderRunState& run, HWND window);
