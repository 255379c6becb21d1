#include "supervision/RunControl.h"

#include <vector>

#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "supervision/EncoderRunState.h"

namespace {

// How long the end of a run waits for each of its workers after its interpreter has ended.
constexpr DWORD kWorkerEndWait = 5000;

// Switched off during a run and on after it, in this order.
constexpr int kRunControls[] = {IDC_ADD,     IDC_DELETE,   IDC_CLEAR,  IDC_START,   IDC_CLOSE,    IDC_OUTPATH,
                                IDC_SAVEFLAG, IDC_BROWSE, IDC_SETTING, IDC_FILELIST, IDC_ADD_FOLDER, IDC_ADD_SUBFOLDERS};
// Free mode only: player mode leaves them as the template has them, disabled.
constexpr int kFreeModeControls[] = {IDC_HELP_BUTTON, IDC_GENERATE, IDC_RUNSCRIPT};

void EnableRunControls(BOOL enable) {
    HWND mainWindow = EncoderRunMainWindow();
    for (int id : kRunControls) ::EnableWindow(::GetDlgItem(mainWindow, id), enable);
    if (IsPlayerMode()) return;
    for (int id : kFreeModeControls) ::EnableWindow(::GetDlgItem(mainWindow, id), enable);
}

}  // namespace

void ResetEncoderRunState(HWND mainWindow) {
    SetEncoderRunMainWindow(mainWindow);
    SetCurrentEncoderRun(nullptr);
}

void EnableControlsAfterRun() { EnableRunControls(TRUE); }

void DisableControlsDuringRun() { EnableRunControls(FALSE); }

void WaitForRunWorkers() {
    constexpr DWORD kWorkerWait = 3000;
    const std::shared_ptr<EncoderRunState> run = CurrentEncoderRun();
    if (!run) return;
    for (const RunLane& lane : run->lanes) {
        for (const UniqueHandle* worker : {&lane.outputReaderThread, &lane.errorDrainThread}) {
            if (*worker) WaitHandlingSentMessages(worker->get(), kWorkerWait);
        }
    }
    if (run->processWatchThread) WaitHandlingSentMessages(run->processWatchThread.get(), kWorkerWait);
}

// The store belongs to the last run: released with everything that run still
// holds. A run still going keeps going (closing does not stop it).
void FreeOutputLineStore() {
    const std::shared_ptr<EncoderRunState>& run = CurrentEncoderRun();
    if (run && IsProcessRunning(*run)) return;
    SetCurrentEncoderRun(nullptr);
}

void WaitForEncoderRunToEnd() {
    const std::shared_ptr<EncoderRunState> run = CurrentEncoderRun();
    if (!run) return;
    for (const RunLane& lane : run->lanes) ::WaitForSingleObject(lane.process.get(), INFINITE);
    // The readers end once the last process holding the pipes has gone.
    std::vector<HANDLE> workers{run->exitWatcherThread.get()};
    for (const RunLane& lane : run->lanes) {
        workers.push_back(lane.outputReaderThread.get());
        workers.push_back(lane.errorDrainThread.get());
    }
    for (HANDLE worker : workers) {
        if (worker != nullptr) ::WaitForSingleObject(worker, kWorkerEndWait);
    }
    SetCurrentEncoderRun(nullptr);
}
