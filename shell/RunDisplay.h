// What the main window shows of a run, all of it read from the run's status
// once a second and whenever the run says something changed: the file and
// encoding boxes and the Pause button (Resume while paused), for the window's
// own run and for a run of the program folder that another window started,
// whose caption says when it is paused; for its own run also the batch's
// progress and time left in the caption and on the taskbar button, the check
// box that stops the run after the current file, the computer kept awake
// while the run goes (not while it is paused), and the taskbar button
// flashing when the run ends behind other windows.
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
    // The run shows as paused: the Pause button says Resume.
    bool IsShowingPaused() const { return shownPaused_; }

    // Shows the run's status as it stands.
    void Show();
    // It is over: the file box keeps what it shows, the encoding box is
    // emptied, the caption and the Pause
    // button come back, the computer may sleep again. A run with a failed
    // file keeps the taskbar's error state until ClearTaskbar.
    void End(bool someFileFailed);
    void ClearTaskbar();
    // True once for each pause of the run for an output drive short of room;
    // `run` then tells which drive and how short.
    bool TakeDiskFullNotice(RunSnapshot& run);

private:
    void Begin(HWND window, std::shared_ptr<const RunStatus> status, bool ownRun);
    void ShowText(int id, const std::string& text);
    // True when the run's paused state changed.
    bool ShowPaused(bool paused, bool pausable);
    void ShowCaption(const std::string& caption);

    HWND window_ = nullptr;
    std::shared_ptr<const RunStatus> status_;
    bool ownRun_ = false;
    bool shownPaused_ = false;
    std::string title_;
    std::string shownCaption_;
    CaptionTexts captionTexts_;
    std::string diskFullWord_;
    int toldDiskFull_ = 0;  // the run's pauses for room told so far
    CTaskbarProgress taskbar_;
};
