// Helpers of the run tests of the main window under Wine: a main window from
// the program's template that shows a run as the program's main window does;
// the rest is supervision's (supervision/tests/RunTestSupport.h).
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/RunDisplay.h"
#include "supervision/EncoderRun.h"
#include "supervision/tests/RunTestSupport.h"

class BatchMonitor;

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
