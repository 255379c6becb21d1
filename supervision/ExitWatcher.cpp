#include "supervision/ExitWatcher.h"

#include <vector>

#include "supervision/EncoderRunState.h"
#include "supervision/RunMessages.h"
#include "supervision/StopAfterFile.h"
#include "supervision/WorkerReference.h"

namespace {

// Waits until every interpreter of the run has ended (true) or Stop has come
// (false). Stop comes first, so it wins when both are signalled. Waiting
// without a time-out reacts as fast as polling and costs nothing meanwhile. A
// wait that fails counts as Stop: the controls stay off and Stop, always
// available, ends the run.
bool WaitForInterpreters(const EncoderRunState& run) {
    std::vector<HANDLE> objects{run.stopEvent.get()};
    for (const RunLane& lane : run.lanes) objects.push_back(lane.process.get());
    while (objects.size() > 1) {
        const DWORD count = static_cast<DWORD>(objects.size());
        const DWORD result = ::WaitForMultipleObjects(count, objects.data(), FALSE, INFINITE);
        if (result == WAIT_OBJECT_0 || result >= WAIT_OBJECT_0 + objects.size()) return false;
        objects.erase(objects.begin() + (result - WAIT_OBJECT_0));
    }
    return true;
}

}  // namespace

DWORD WINAPI ExitWatcherThread(LPVOID param) {
    const std::shared_ptr<EncoderRunState> run = TakeWorkerReference(param).run;
    // The run ends when its last lane ends.
    if (!WaitForInterpreters(*run)) return 0;
    // Ended to stop after the current file, the interpreters leave those
    // files to finish: the run ends with them.
    if (run->stopAfterCurrentFile && !WaitForRunProcessesToEnd(*run)) return 0;
    // The readers take what is left at once rather than after their pause;
    // the main window waits for them before it shows the results.
    ::SetEvent(run->endEvent.get());
    // A run that another window of the folder stopped is a stopped run too.
    ::PostMessageA(run->window, kRunEndedMessage, 0, run->status->WasStopped() ? 1 : 0);
    return 0;
}
