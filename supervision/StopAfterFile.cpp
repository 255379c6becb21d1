#include "supervision/StopAfterFile.h"

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"
#include "supervision/InterpreterEnd.h"

namespace {

// The run's processes are counted this often while the last file finishes.
constexpr DWORD kProcessCountInterval = 200;
// A held interpreter whose program has ended is ended this soon after.
constexpr DWORD kHeldLookInterval = 100;
constexpr DWORD kInterpreterStoppedExitCode = 1;

}  // namespace

// The lanes' interpreters held for stop after the current file; a lane's hold
// goes once its interpreter is ended, or when the request is taken back.
class InterpreterHolds {
public:
    std::mutex lock;
    std::vector<std::unique_ptr<ProcessHold>> lanes;  // one a lane; null once ended or let go
    bool takenBack = false;
    bool madeWhilePaused = false;  // the interpreters may be held while starting a program
};

namespace {

// Ends each held interpreter once no program of its script is left (its
// current file has ended), until none is held or the run was stopped.
void EndHeldInterpreters(std::shared_ptr<EncoderRunState> run, std::shared_ptr<InterpreterHolds> holds) {
    for (;;) {
        if (::WaitForSingleObject(run->stopEvent.get(), kHeldLookInterval) == WAIT_OBJECT_0) return;
        const std::lock_guard<std::mutex> guard(holds->lock);
        if (holds->takenBack) return;
        bool anyHeld = false;
        for (std::size_t i = 0; i < holds->lanes.size(); ++i) {
            if (!holds->lanes[i]) continue;
            const RunLane& lane = run->lanes[i];
            if (HasProgramGoing(run->job.get(), lane.processId)) {
                anyHeld = true;
                continue;
            }
            // Held, it starts nothing more: ended now, it leaves no program half started.
            ::TerminateProcess(lane.process.get(), kInterpreterStoppedExitCode);
            holds->lanes[i].reset();
        }
        if (!anyHeld) return;
    }
}

}  // namespace

bool EncoderRun::StopAfterCurrentFile() {
    const std::shared_ptr<EncoderRunState>& run = state_;
    if (!run || run->stopped || run->stopAfterCurrentFile || !IsProcessRunning(*run)) return false;
    auto holds = std::make_shared<InterpreterHolds>();
    // A process does not take its children with it: each encoder stays, with
    // the console and the pipes it writes into. While paused nothing moves, so
    // no moment between two programs can be waited for: the interpreters are
    // held as they are, and again where needed once the run goes on.
    holds->madeWhilePaused = run->pause != nullptr;
    for (const RunLane& lane : run->lanes) {
        holds->lanes.push_back(holds->madeWhilePaused ? std::make_unique<ProcessHold>(lane.processId)
                                                      : HoldInterpreterBetweenPrograms(run->job.get(), lane.processId));
    }
    run->interpreterHolds = holds;
    run->stopAfterCurrentFile = true;
    std::thread(EndHeldInterpreters, run, holds).detach();
    return true;
}

void HoldInterpretersAgainAfterPause(EncoderRunState& run) {
    const std::shared_ptr<InterpreterHolds> holds = run.interpreterHolds;
    if (!holds) return;
    const std::lock_guard<std::mutex> guard(holds->lock);
    if (!holds->madeWhilePaused) return;
    holds->madeWhilePaused = false;
    for (std::size_t i = 0; i < holds->lanes.size(); ++i) {
        HoldAgainBetweenPrograms(run.job.get(), run.lanes[i].processId, holds->lanes[i]);
    }
}

bool EncoderRun::TakeBackStopAfterCurrentFile() {
    const std::shared_ptr<EncoderRunState>& run = state_;
    if (!run || !run->interpreterHolds) return false;
    const std::shared_ptr<InterpreterHolds> holds = run->interpreterHolds;
    const std::lock_guard<std::mutex> guard(holds->lock);
    bool anyHeld = false;
    for (const auto& hold : holds->lanes) anyHeld = anyHeld || hold != nullptr;
    // A lane whose interpreter has ended cannot go on: the run is ending, or ends with its other lanes.
    if (!anyHeld) return false;
    holds->takenBack = true;
    holds->lanes.clear();
    run->stopAfterCurrentFile = false;
    run->interpreterHolds.reset();
    return true;
}

bool EncoderRun::IsStoppingAfterCurrentFile() const { return state_ && state_->stopAfterCurrentFile; }

bool WaitForRunProcessesToEnd(const EncoderRunState& run) {
    while (ActiveProcessCount(run.job.get()) > 0) {
        if (::WaitForSingleObject(run.stopEvent.get(), kProcessCountInterval) == WAIT_OBJECT_0) return false;
    }
    return true;
}
