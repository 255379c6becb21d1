/*
 * Shows a run's progress in the window caption and on the taskbar button between Begin and End,
 * and keeps the computer awake for that time. Begin saves the title that Show builds its captions
 * from and that End restores; running_ makes Show and End do nothing outside a run.
 */
#include "shell/RunProgressDisplay.h"

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"

void CRunProgressDisplay::Begin(HWND window) {
    window_ = window;
    running_ = true;
    // The window must carry its plain title here, so an earlier run has to be ended before the
    // next Begin.
    title_ = WindowText(window);
    shownCaption_ = title_;
    timeLeft_ = {LoadLocalText(IDS_TIME_LEFT_MINUTES), LoadLocalText(IDS_TIME_LEFT_HOURS)};
    ::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    taskbar_.Attach(window);
    taskbar_.Show(0, false);
    HWND stopAfterFile = ::GetDlgItem(window, IDC_STOP_AFTER_FILE);
    ::SendMessageA(stopAfterFile, BM_SETCHECK, BST_UNCHECKED, 0);
    ::EnableWindow(stopAfterFile, TRUE);
    ::SetTimer(window, kTimerId, kIntervalMs, nullptr);
}

void CRunProgressDisplay::Show(const BatchProgressReport& report, bool someFileFailed) {
    // A timer message already queued when End kills the timer can still arrive; without this check
    // it could put a progress caption over the restored title.
    if (!running_) return;
    const std::string caption = FormatProgressCaption(title_, report, timeLeft_);
    if (caption != shownCaption_) {
        ::SetWindowTextA(window_, caption.c_str());
        // Remembered so that the next tick with the same caption leaves the window text alone.
        shownCaption_ = caption;
    }
    taskbar_.Show(report.percent, someFileFailed);
}

void CRunProgressDisplay::End(bool someFileFailed) {
    if (!running_) return;
    running_ = false;
    ::KillTimer(window_, kTimerId);
    ::SetWindowTextA(window_, title_.c_str());
    ::SetThreadExecutionState(ES_CONTINUOUS);
    HWND stopAfterFile = ::GetDlgItem(window_, IDC_STOP_AFTER_FILE);
    ::SendMessageA(stopAfterFile, BM_SETCHECK, BST_UNCHECKED, 0);
    ::EnableWindow(stopAfterFile, FALSE);
    if (someFileFailed) {
        taskbar_.Show(100, true);
    } else {
        taskbar_.Clear();
    }
    if (::GetForegroundWindow() != window_) {
        FLASHWINFO flash{sizeof flash, window_, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
        ::FlashWindowEx(&flash);
    }
}

void CRunProgressDisplay::ClearTaskbar() { taskbar_.Clear(); }
