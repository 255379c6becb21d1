#include "supervision/ExitWatcher.h"

#include "settings/VexiSettings.h"
#include "supervision/EncoderRunState.h"
#include "supervision/RunControl.h"
#include "supervision/ShutDownComputer.h"
#include "supervision/VexiShutDownDlg.h"
#include "supervision/WorkerReference.h"

DWORD WINAPI ExitWatcherThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param);
    // Stop comes first, so it wins when both are signalled. Waiting without a
    // time-out reacts as fast as polling and costs nothing meanwhile. A wait
    // that fails ends the watcher without acting: the controls stay off and
    // Stop, always available, ends the run.
    const HANDLE objects[] = {run->stopEvent.get(), run->process.get()};
    if (::WaitForMultipleObjects(2, objects, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) FinishEncoderRun(*run);
    return 0;
}

void FinishEncoderRun(const EncoderRunState& run) {
    EnableControlsAfterRun();
    // A run that another window of the folder stopped is a stopped run too.
    const bool stopped = run.stopped || run.texts.WasStopped();
    if (g_tagVexiUserSetting.iNormShutDown != 0 && !stopped) OfferShutDown();
}

void OfferShutDown() {
    HWND mainWindow = EncoderRunMainWindow();
    // A run whose window has closed ends without the countdown.
    if (!::IsWindow(mainWindow)) return;
    ::SetFocus(mainWindow);
    ::SetForegroundWindow(mainWindow);
    CVexiShutDownDlg countdown;
    if (countdown.DoModal() != IDOK) return;
    ShutDownComputer();
    ::EndDialog(mainWindow, IDCANCEL);
}
