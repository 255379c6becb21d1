// One conversion run: the batch script's interpreter and everything it starts,
// kept together in a job object, the two pipes it writes into, and the three
// worker threads. The user interface thread holds the current run; each worker
// holds its own reference, so what a worker uses stays valid until it has
// ended, however the run ends.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "base/Handles.h"
#include "supervision/FolderRun.h"
#include "supervision/OutputParser.h"

class BatchMonitor;

struct EncoderRunState {
    UniqueHandle job;      // every process of this run, and nothing else; named after the program folder
    UniqueHandle process;  // the script's interpreter
    UniqueHandle stopEvent;  // manual reset: Stop tells the exit watcher to end
    UniqueHandle endEvent;   // manual reset: the run has ended; the readers take the rest without pausing
    UniqueHandle outputRead;
    UniqueHandle errorRead;
    UniqueHandle outputReaderThread;
    UniqueHandle errorDrainThread;
    UniqueHandle exitWatcherThread;
    UniqueHandle processPort;          // the job reports each process's start and end here
    UniqueHandle processWatchThread;
    HWND consoleWindow = nullptr;      // the run's console window, when one was found
    std::atomic<bool> stopped{false};  // taken by Stop: the readers end, no shutdown is offered
    std::atomic<bool> stopAfterCurrentFile{false};  // the interpreter was ended; its last file finishes
    std::shared_ptr<BatchMonitor> batch;  // progress, log and results; none for a bare run
    OutputLineStore lineStore;         // used by the output reader only
    SharedRunTexts texts;              // what the boxes show, for the folder's other windows
};

// The main window: receives the run's texts and control changes.
HWND EncoderRunMainWindow();
void SetEncoderRunMainWindow(HWND window);

// The run the user interface thread holds (started, or ended by itself and
// not yet released). Used on the user interface thread only.
const std::shared_ptr<EncoderRunState>& CurrentEncoderRun();
void SetCurrentEncoderRun(std::shared_ptr<EncoderRunState> run);

// Counts the runs started so far; a countdown left over from an earlier run
// gives up once a newer run has started.
int EncoderRunCount();

// True while the interpreter of the run is still running.
bool IsProcessRunning(const EncoderRunState& run);

// True when `window` exists and belongs to a process of this run.
bool IsWindowOfRun(const EncoderRunState& run, HWND window);

// Waits for `object` at most `milliseconds`, meanwhile handling the messages
// that worker threads send to this thread's windows (so a worker inside
// SendMessage never waits on a thread that waits on it). True when signalled.
// Without an object it only pauses.
bool WaitHandlingSentMessages(HANDLE object, DWORD milliseconds);
