// What the main window shows of a run beyond its two boxes: the batch's
// progress and time left in the caption and on the taskbar button, the check
// box that stops the run after the current file, the computer kept awake, and
// the taskbar button flashing when the run ends behind other windows.
#pragma once

#include <windows.h>

#include <string>

#include "shell/TaskbarProgress.h"
#include "supervision/BatchProgress.h"

class CRunProgressDisplay {
public:
    // Shown once a second: the caption changes no more often than that, and
    // costs next to nothing beside the encoder.
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr UINT kIntervalMs = 1000;

    // A run has started.
    void Begin(HWND window);
    // Once a second while it goes.
    void Show(const BatchProgressReport& report, bool someFileFailed);
    // It is over: the caption comes back, the computer may sleep again. A run
    // with a failed file keeps the taskbar's error state until ClearTaskbar.
    void End(bool someFileFailed);
    void ClearTaskbar();

private:
    HWND window_ = nullptr;
    bool running_ = false;
    std::string title_;
    std::string shownCaption_;
    TimeLeftTexts timeLeft_;
    CTaskbarProgress taskbar_;
};
