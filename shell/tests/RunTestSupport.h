// Helpers of the run tests under Wine: a main window from the program's
// template that shows a run as the program's main window does, scripts in a
// folder of their own, and waiting while the window's messages are handled.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/RunDisplay.h"
#include "supervision/EncoderRun.h"
#include "supervision/RunResults.h"

class BatchMonitor;

// The results of rows, without their reasons.
inline std::vector<std::pair<long, FileResult>> ResultsOf(const std::vector<std::pair<long, FileVerdict>>& rows) {
    std::vector<std::pair<long, FileResult>> results;
    for (const auto& [row, verdict] : rows) results.emplace_back(row, verdict.result);
    return results;
}

// Handles this thread's messages until `done` holds; false after `milliseconds`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);

// The main window template, modeless, closed at destruction. It is the
// window runs tell of their changes and their end, and shows them through
// the program's own run display: the boxes on its timer and on "run
// changed", where it also follows what was asked of its run's pause; at "run
// ended" the controls back on and the last of the run shown. It takes a
// shutdown countdown's end as the program's window does.
class TestMainWindow {
public:
    explicit TestMainWindow(WorkerStarter startWorker = StartWorkerThread);
    ~TestMainWindow();
    HWND get() const { return window_; }
    EncoderRun& Run() { return run_; }
    const EncoderRun& Run() const { return run_; }
    std::string Text(int id) const;
    bool IsEnabled(int id) const;

    // Starts the scripts as Start does: controls off first, back on when the
    // start fails; the run shown once it goes.
    RunStart Start(const std::vector<std::string>& scripts, std::shared_ptr<BatchMonitor> batch = nullptr);
    // As Stop does once the run is stopped: the controls back on, the boxes keep what they show.
    void Stopped();
    // The shutdown countdowns that told this window of their end, which it took as the program does.
    int CountdownEnds() const { return countdownEnds_; }

private:
    static INT_PTR CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_;
    EncoderRun run_;
    CRunDisplay display_;
    int countdownEnds_ = 0;
};

// A new empty folder under the temporary folder; removed with its files at destruction.
class TestFolder {
public:
    explicit TestFolder(const std::string& name);
    ~TestFolder();
    const std::string& path() const { return path_; }
    // Writes `lines` (each ended by CR LF) into `name` inside the folder; returns its path.
    std::string WriteScript(const std::string& name, const std::string& lines) const;
    // Copies the fake encoder beside the test program into the folder as `name`; returns its path.
    std::string AddFakeEncoder(const std::string& name) const;

private:
    std::string path_;
};

// The shutdown countdown of this process, when one is shown.
HWND FindCountdownWindow();

// Processes whose executable lies at `path` (compared without regard to case).
int CountProcessesAt(const std::string& path);

// The file name of a process's program ("?" when it cannot be told).
std::string ProcessName(DWORD processId);
