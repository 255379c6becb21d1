#include "shell/RunDisplay.h"

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"

void CRunDisplay::Begin(HWND window, std::shared_ptr<const RunStatus> status, bool ownRun) {
    End(false);  // a run still shown is over
    window_ = window;
    status_ = std::move(status);
    ownRun_ = ownRun;
    ::SetTimer(window, kTimerId, kIntervalMs, nullptr);
}

void CRunDisplay::BeginOwnRun(HWND window, std::shared_ptr<const RunStatus> status) {
    Begin(window, std::move(status), true);
    title_ = WindowText(window);
    shownCaption_ = title_;
    timeLeft_ = {LoadLocalText(IDS_TIME_LEFT_MINUTES), LoadLocalText(IDS_TIME_LEFT_HOURS)};
    ::SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED);
    taskbar_.Attach(window);
    taskbar_.Show(0, false);
    HWND stopAfterFile = ::GetDlgItem(window, IDC_STOP_AFTER_FILE);
    ::SendMessageA(stopAfterFile, BM_SETCHECK, BST_UNCHECKED, 0);
    ::EnableWindow(stopAfterFile, TRUE);
}

void CRunDisplay::BeginWatchedRun(HWND window, std::shared_ptr<const RunStatus> status) {
    Begin(window, std::move(status), false);
}

void CRunDisplay::Show() {
    if (!status_) return;
    const RunSnapshot run = status_->Read();
    ShowText(IDC_FILEINFO, run.files);
    ShowText(IDC_ENCODEINFO, run.statusLine);
    if (ownRun_) ShowProgress(run.progress, run.someFileFailed);
}

// Only a text that changed: each redraw of a box costs more than the reading.
void CRunDisplay::ShowText(int id, const std::string& text) {
    HWND box = ::GetDlgItem(window_, id);
    if (text != WindowText(box)) ::SetWindowTextA(box, text.c_str());
}

void CRunDisplay::ShowProgress(const BatchProgressReport& report, bool someFileFailed) {
    const std::string caption = FormatProgressCaption(title_, report, timeLeft_);
    if (caption != shownCaption_) {
        ::SetWindowTextA(window_, caption.c_str());
        shownCaption_ = caption;
    }
    taskbar_.Show(report.percent, someFileFailed);
}

void CRunDisplay::End(bool someFileFailed) {
    if (!status_) return;
    status_.reset();
    ::KillTimer(window_, kTimerId);
    if (!ownRun_) return;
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

void CRunDisplay::ClearTaskbar() { taskbar_.Clear(); }
