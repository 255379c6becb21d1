// The conversion run of one window: the batch script runs hidden in a
// console of its own (or the scripts of its lanes, each in its own), its
// output is read into the run's status, and its end is posted to the window
// (which switches its controls on and may offer the shutdown countdown). The
// window owns it and uses it on its user interface thread only; each worker
// of a run holds its own reference to the run's state (EncoderRunState), so
// what a worker uses stays valid until it has ended, however the run ends.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class BatchMonitor;
class RunStatus;
struct EncoderRunState;

// How Start went. Every value but Started means that nothing of the run
// runs: no interpreter goes on, and the window shows no run.
enum class RunStart {
    Started,             // the interpreters run, and the workers that follow them
    ScriptMissing,       // no lanes, too many, or a script path too long or not there
    ScriptNameUnusable,  // a script's own name holds a percent sign and has no short name without one
    RunGoing,            // a run of the program folder goes (this window's last, or another's): one at a time
    PipeFailed,          // a pipe for an interpreter's output could not be made
    InterpreterFailed,   // an interpreter could not be started in the folder's job
    WorkerFailed,        // a worker could not start: the interpreters were ended before they had begun
};

// Starts a worker thread with its parameter (as CreateThread does); null when
// it could not. Replaced in the tests, to see what a failed start does.
using WorkerStarter = HANDLE (*)(LPTHREAD_START_ROUTINE worker, LPVOID param);
HANDLE StartWorkerThread(LPTHREAD_START_ROUTINE worker, LPVOID param);

class EncoderRun {
public:
    // `window` is told of the run's changes and of its end.
    explicit EncoderRun(HWND window = nullptr, WorkerStarter startWorker = StartWorkerThread);
    // One owner: a run handed on (to the program, once its window has closed) moves.
    EncoderRun(const EncoderRun&) = delete;
    EncoderRun& operator=(const EncoderRun&) = delete;
    EncoderRun(EncoderRun&&) = default;
    EncoderRun& operator=(EncoderRun&&) = default;

    // Starts the batch script (each path at most 259 characters; a longer one
    // is refused, never cut): one interpreter a script, all in one folder's
    // run, at most kMostLanes; several files convert at once with several.
    // The run ends when its last lane ends. `batch` follows its progress, log
    // and results (none for a bare run); it stays this window's batch
    // (Batch) once the run has started.
    RunStart Start(const std::vector<std::string>& scriptPaths, std::shared_ptr<BatchMonitor> batch = nullptr);

    // True while Stop has a run to act on: a run that is going, or one that
    // ended by itself and still holds its handles.
    bool IsHeld() const { return state_ != nullptr; }
    // True while an interpreter of the held run is still running.
    bool IsGoing() const;
    // What the held run shows, for this window and the folder's others; null when none is held.
    std::shared_ptr<RunStatus> Status() const;
    // The held run's state (its lanes, job and workers), for what looks into it.
    const std::shared_ptr<EncoderRunState>& State() const { return state_; }

    // The batch of the last run started, until the window takes it to end the
    // batch: the run going, or ended and not yet shown.
    const std::shared_ptr<BatchMonitor>& Batch() const { return batch_; }
    std::shared_ptr<BatchMonitor> TakeBatch() { return std::move(batch_); }

    // Ends the held run: every process of it, and only those, is terminated;
    // its worker threads end; its handles are released. No countdown follows.
    void Stop();

    // Stop after the current file (StopAfterFile.cpp): holds the run's
    // interpreters, so none starts a further line; the encoder each started
    // goes on to the end of its file, and then its interpreter is ended.
    // False when no run is going.
    bool StopAfterCurrentFile();
    // Lets the held interpreters go on with their scripts. False when none was
    // still held: every lane had ended its file, and the run is ending.
    bool TakeBackStopAfterCurrentFile();
    // True once asked, until taken back: the run's end is the batch's end.
    bool IsStoppingAfterCurrentFile() const;

    // Pausing (pause/RunPause.cpp). Asks for the run to be paused or to go on, and follows at once.
    void Pause(bool paused);
    // Pauses the run or lets it go on, as the folder's windows last asked. A
    // run that has no process left, or that Stop has taken, goes on.
    void FollowPauseRequest();
    // The window closes: a paused run goes on (closing never stops a run, nor
    // leaves it held), and no window of the folder can pause it any more.
    void LetGoOn();

    // Once the run has ended by itself: waits until its workers have handed
    // over all it printed and how each of its processes ended (a few seconds at most).
    void WaitForWorkers() const;

    // The window closes: a run that has ended is let go with all it still
    // holds; one still going is kept, for WaitToEnd.
    void ReleaseEndedRun();

    // Once the window has closed: a run it started goes on, and the program
    // keeps reading its output (for the folder's other windows) until it
    // ends; its results go to the log and the journal, and what its
    // unfinished files left is removed.
    void WaitToEnd();

private:
    HWND window_;
    WorkerStarter startWorker_;
    std::shared_ptr<EncoderRunState> state_;  // the run held: started, or ended by itself and not yet released
    std::shared_ptr<BatchMonitor> batch_;
};
