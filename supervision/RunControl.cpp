#include "supervision/RunControl.h"

#include <vector>

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"

namespace {

// How long the end of a run waits for each of its workers after its interpreter has ended.
constexpr DWORD kWorkerEndWait = 5000;

}  // namespace

void ResetEncoderRunState(HWND mainWindow) {
    SetEncoderRunMainWindow(mainWindow);
    SetCurrentEncoderRun(nullptr);
}

void WaitForRunWorkers() {
    constexpr DWORD kWorkerWait = 3000;
    const std::shared_ptr<EncoderRunState> run = CurrentEncoderRun();
    if (!run) return;
    for (const RunLane& lane : run->lanes) {
        for (const UniqueHandle* worker : {&lane.outputReaderThread, &lane.errorDrainThread}) {
            if (*worker) ::WaitForSingleObject(worker->get(), kWorkerWait);
        }
    }
    if (run->processWatchThread) ::WaitForSingleObject(run->processWatchThread.get(), kWorkerWait);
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
    // No window shows its end: its results still go to the log and the journal,
    // and what its unfinished files left is removed.
    if (run->batch) run->batch->Finish(run->stopped || run->status->WasStopped());
    SetCurrentEncoderRun(nullptr);
}
