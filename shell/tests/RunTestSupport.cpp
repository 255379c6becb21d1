/*
 * A stand-alone main window for the tests, made from the program's dialog template. Start turns
 * the controls off, starts the run and ties the display to it; after that the run's messages and
 * the display's timer drive WindowProc, which needs the test to pump messages. A run that ends by
 * itself is wound up by its message, while one that was stopped needs a call of Stopped.
 */
#include "shell/tests/RunTestSupport.h"

#include <commctrl.h>

#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "shell/RunControls.h"
#include "shell/VexiShutDownDlg.h"
#include "supervision/RunMessages.h"

TestMainWindow::TestMainWindow(WorkerStarter startWorker) {
    // The list view's class must be registered before the dialog is created, or creating it fails.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    window_ = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VEXIVIDEO_DIALOG), nullptr,
                                   WindowProc, reinterpret_cast<LPARAM>(this));
    run_ = EncoderRun(window_, startWorker);
}

INT_PTR CALLBACK TestMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(window, DWLP_USER, lParam);
        return TRUE;
    }
    // Null for messages that arrive before WM_INITDIALOG has stored the pointer; those get the
    // default handling.
    auto* self = reinterpret_cast<TestMainWindow*>(::GetWindowLongPtrA(window, DWLP_USER));
    if (self == nullptr) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam != CRunDisplay::kTimerId) return FALSE;
            self->run_.FollowPauseRequest();
            self->display_.Show();
            return TRUE;
        case kRunChangedMessage:
            self->run_.FollowPauseRequest();
            self->display_.Show();
            return TRUE;
        case kRunEndedMessage:
            EnableControlsAfterRun(window);
            // The workers must be done before the last Show, or their final lines could be missing
            // from it.
            self->run_.WaitForWorkers();
            self->display_.Show();
            self->display_.End(false);
            return TRUE;
        case kCountdownEndedMessage:
            ++self->countdownEnds_;
            EndShutDownOffer(window, wParam, lParam);
            return TRUE;
        default:
            return FALSE;
    }
}

RunStart TestMainWindow::Start(const std::vector<std::string>& scripts, std::shared_ptr<BatchMonitor> batch) {
    DisableControlsDuringRun(window_);
    const RunStart result = run_.Start(scripts, std::move(batch));
    if (result != RunStart::Started) {
        EnableControlsAfterRun(window_);
    } else {
        display_.BeginOwnRun(window_, run_.Status());
    }
    return result;
}

void TestMainWindow::Stopped() {
    EnableControlsAfterRun(window_);
    display_.End(false);
}

TestMainWindow::~TestMainWindow() { ::DestroyWindow(window_); }

std::string TestMainWindow::Text(int id) const { return WindowText(::GetDlgItem(window_, id)); }

bool TestMainWindow::IsEnabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(window_, id)) != FALSE; }
