/*
 * Turns the status of a run into what the main window shows: boxes, Pause button, caption and, for
 * the window's own run, taskbar and sleep blocking. Both ways of beginning go through Begin, which
 * keeps the status and starts a timer; Show then reads one snapshot and spreads it over the
 * controls. The held status marks a run as shown, so without it Show, End and the disk-full notice
 * do nothing. The texts and pause state last shown are remembered, so that only changes reach the
 * window.
 */
#include "shell/RunDisplay.h"

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"

namespace {

// The computer does not fall asleep while a run goes.
void KeepAwake(bool awake) { ::SetThreadExecutionState(awake ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS); }

}  // namespace

void CRunDisplay::Begin(HWND window, std::shared_ptr<const RunStatus> status, bool ownRun) {
    // Must come before the fields are overwritten: End still needs the earlier run's window and
    // kind, and puts back the plain caption that is read as the title below.
    End(false);  // a run still shown is over
    window_ = window;
    status_ = std::move(status);
    ownRun_ = ownRun;
    title_ = WindowText(window);
    shownCaption_ = title_;
    captionTexts_ = {LoadLocalText(IDS_TIME_LEFT_MINUTES), LoadLocalText(IDS_TIME_LEFT_HOURS),
                     LoadLocalText(IDS_CAPTION_PAUSED)};
    diskFullWord_ = LoadLocalText(IDS_CAPTION_DISK_FULL);
    // Pauses for room are counted per run, so a new run starts from none told.
    toldDiskFull_ = 0;
    ::SetTimer(window, kTimerId, kIntervalMs, nullptr);
}

void CRunDisplay::BeginOwnRun(HWND window, std::shared_ptr<const RunStatus> status) {
    Begin(window, std::move(status), true);
    KeepAwake(true);
    taskbar_.Attach(window);
    taskbar_.Show(0, TaskbarState::Normal);
    HWND stopAfterFile = ::GetDlgItem(window, IDC_STOP_AFTER_FILE);
    ::SendMessageA(stopAfterFile, BM_SETCHECK, BST_UNCHECKED, 0);
    ::EnableWindow(stopAfterFile, TRUE);
    ::EnableWindow(::GetDlgItem(window, IDC_PAUSE), TRUE);
}

void CRunDisplay::BeginWatchedRun(HWND window, std::shared_ptr<const RunStatus> status) {
    Begin(window, std::move(status), false);
}

void CRunDisplay::Show() {
    if (!status_) return;
    const RunSnapshot run = status_->Read();
    ShowText(IDC_FILEINFO, run.files);
    ShowText(IDC_ENCODEINFO, run.statusLine);
    // Called for a watched run too, but only an own run acts on the change it returns.
    const bool pauseChanged = ShowPaused(run.paused, ownRun_ || run.pausable);
    // Paused for room, the caption names the drive's folder.
    CaptionTexts texts = captionTexts_;
    if (!run.diskFullFolder.empty()) texts.paused = diskFullWord_ + " " + run.diskFullFolder;
    if (!ownRun_) {
        ShowCaption(run.paused ? title_ + " - " + texts.paused : title_);
        return;
    }
    // Only on a change, as BeginOwnRun has already set the awake state for a run that goes.
    if (pauseChanged) KeepAwake(!run.paused);
    ShowCaption(FormatProgressCaption(title_, run.progress, texts, run.paused));
    // Paused wins over a failed file; the error colour comes back when the run goes on.
    taskbar_.Show(run.progress.percent, run.paused           ? TaskbarState::Paused
                                        : run.someFileFailed ? TaskbarState::Error
                                                             : TaskbarState::Normal);
}

// Only a text that changed: each redraw of a box costs more than the reading.
void CRunDisplay::ShowText(int id, const std::string& text) {
    HWND box = ::GetDlgItem(window_, id);
    if (text != WindowText(box)) ::SetWindowTextA(box, text.c_str());
}

// A watched run can be paused only while its own window is there to hold the pause.
bool CRunDisplay::ShowPaused(bool paused, bool pausable) {
    HWND button = ::GetDlgItem(window_, IDC_PAUSE);
    ::EnableWindow(button, pausable ? TRUE : FALSE);
    // The button is enabled or disabled before this return, since whether a run can be paused may
    // change while its paused state does not.
    if (paused == shownPaused_) return false;
    shownPaused_ = paused;
    ::SetWindowTextA(button, LoadLocalText(paused ? IDS_RESUME : IDS_PAUSE).c_str());
    return true;
}

void CRunDisplay::ShowCaption(const std::string& caption) {
    if (caption == shownCaption_) return;
    ::SetWindowTextA(window_, caption.c_str());
    shownCaption_ = caption;
}

void CRunDisplay::End(bool someFileFailed) {
    if (!status_) return;
    // Dropped first, so a second End returns at once and does not flash or clear anything again.
    status_.reset();
    ::KillTimer(window_, kTimerId);
    // The encoder's last status line ("(99%)") would tell of a run that is over.
    ShowText(IDC_ENCODEINFO, "");
    ShowCaption(title_);
    ShowPaused(false, false);
    // A watched run never touched the sleep state, the check box or the taskbar, so there is
    // nothing to undo.
    if (!ownRun_) return;
    KeepAwake(false);
    HWND stopAfterFile = ::GetDlgItem(window_, IDC_STOP_AFTER_FILE);
    ::SendMessageA(stopAfterFile, BM_SETCHECK, BST_UNCHECKED, 0);
    ::EnableWindow(stopAfterFile, FALSE);
    if (someFileFailed) {
        taskbar_.Show(100, TaskbarState::Error);
    } else {
        taskbar_.Clear();
    }
    // Flashes until the window comes to the front.
    if (::GetForegroundWindow() != window_) {
        FLASHWINFO flash{sizeof flash, window_, FLASHW_TRAY | FLASHW_TIMERNOFG, 0, 0};
        ::FlashWindowEx(&flash);
    }
}

void CRunDisplay::ClearTaskbar() { taskbar_.Clear(); }

bool CRunDisplay::TakeDiskFullNotice(RunSnapshot& run) {
    if (!status_) return false;
    run = status_->Read();
    // With none told, a count of 1 gives true and is noted; the next call still sees 1 and gives
    // false, until a later pause makes it 2. The snapshot is filled in even when the answer here
    // is false.
    if (run.diskFullFolder.empty() || run.diskFullCount <= toldDiskFull_) return false;
    toldDiskFull_ = run.diskFullCount;
    return true;
}
