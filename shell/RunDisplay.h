// What the main window shows of a run, all of it read from the run's status
// once a second and whenever the run says something changed: the file and
// encoding boxes, for the window's own run and for a run of the program
// folder that another window started; for its own run also the batch's
// progress and time left in the caption and on the taskbar button, the check
// box that stops the run after the current file, the computer kept awake,
// and the taskbar button flashing when the run ends behind other windows.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "shell/TaskbarProgress.h"
#include "supervision/BatchProgress.h"
#include "supervision/RunStatus.h"

class CRunDisplay {
public:
    // Once a second: the boxes and the caption change no more often than
    // that, and cost next to nothing beside the encoder.
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kIntervalMs = 1000;

    // A run of this window has started.
    void BeginOwnRun(HWND window, std::shared_ptr<const RunStatus> status);
    // A run that another window started is shown here.
    void BeginWatchedRun(HWND window, std::shared_ptr<const RunStatus> status);
    bool IsShowing() const { return status_ != nullptr; }
    bool IsShowingWatchedRun() const { return status_ != nullptr && !ownRun_; }

    // Shows the run's status as it stands.
    void Show();
    // It is over: the boxes keep what they show, the caption comes back, the
    // computer may sleep again. A run with a failed file keeps the taskbar's
    // error state until ClearTaskbar.
    void End(bool someFileFailed);
    void ClearTaskbar();

private:
    void Begin(HWND window, std::shared_ptr<const RunStatus> status, bool ownRun);
    void ShowText(int id, const std::string& text);
    void ShowProgress(const BatchProgressReport& report, bool someFileFailed);

    HWND window_ = nullptr;
    std::shared_ptr<const RunStatus> status_;
    bool ownRun_ = false;
    std::string title_;
    std::string shownCaption_;
    TimeLeftTexts timeLeft_;
    CTaskbarProgress taskbar_;
};
