#include "supervision/StopAfterFile.h"

#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"
#include "supervision/InterpreterEnd.h"

namespace {

// The run's processes are counted this often while the last file finishes.
constexpr DWORD kProcessCountInterval = 200;
constexpr DWORD kInterpreterStoppedExitCode = 1;

}  // namespace

bool StopAfterCurrentFile() {
    const std::shared_ptr<EncoderRunState>& run = CurrentEncoderRun();
    if (!run || run->stopped || !IsProcessRunning(*run)) return false;
    run->stopAfterCurrentFile = true;
    // A process does not take its children with it: each encoder stays, with
    // the console and the pipes it writes into.
    const bool paused = run->pause != nullptr;
    for (const RunLane& lane : run->lanes) {
        EndInterpreterBetweenPrograms(run->job.get(), lane.process.get(), lane.processId, paused,
                                      kInterpreterStoppedExitCode);
    }
    return true;
}

bool WaitForRunProcessesToEnd(const EncoderRunState& run) {
    while (ActiveProcessCount(run.job.get()) > 0) {
        if (::WaitForSingleObject(run.stopEvent.get(), kProcessCountInterval) == WAIT_OBJECT_0) return false;
    }
    return true;
}
