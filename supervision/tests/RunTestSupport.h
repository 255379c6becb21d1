// Helpers of the run tests under Wine: a plain window that a run tells of its
// changes and its end, scripts in a folder of their own, waiting while the
// window's messages are handled, and the processes a test looks for.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Handles.h"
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

// A hidden window with its run, as the run's own window takes the run's
// messages: on "run changed" and once a second it follows what was asked of
// the run's pause; at "run ended" it waits for the run's workers, as the
// window does before it shows the results. Closed at destruction.
class TestRunWindow {
public:
    explicit TestRunWindow(WorkerStarter startWorker = StartWorkerThread);
    ~TestRunWindow();
    TestRunWindow(const TestRunWindow&) = delete;
    TestRunWindow& operator=(const TestRunWindow&) = delete;
    HWND get() const { return window_; }
    EncoderRun& Run() { return run_; }
    const EncoderRun& Run() const { return run_; }
    // Starts the scripts as the main window starts them.
    RunStart Start(const std::vector<std::string>& scripts, std::shared_ptr<BatchMonitor> batch = nullptr);
    // The last run started has told its end ("run ended"), as the main window
    // takes it when its controls come back.
    bool EndTold() const { return endTold_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_;
    EncoderRun run_;
    bool endTold_ = false;
};

// True when `thread` is none or has ended.
bool ThreadEnded(const UniqueHandle& thread);

// The run held has ended by itself, and every worker of it has ended.
bool RunOver(const EncoderRun& run);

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
    // A script line that runs `encoder` (the fake one) on `input` for `milliseconds`, into out.avi here.
    std::string EncoderLine(const std::string& encoder, const std::string& input, int milliseconds) const;

private:
    std::string path_;
};

// A process named like the encoder that no run started: it runs a minute, unless ended first.
class Decoy {
public:
    explicit Decoy(const std::string& path);
    ~Decoy();
    bool Running() const { return ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

private:
    UniqueHandle process_;
};

// The shutdown countdown of this process, when one is shown.
HWND FindCountdownWindow();

// Processes whose executable lies at `path` (compared without regard to case).
int CountProcessesAt(const std::string& path);

// The file name of a process's program ("?" when it cannot be told).
std::string ProcessName(DWORD processId);
