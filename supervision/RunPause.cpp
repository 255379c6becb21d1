#include "supervision/RunPause.h"

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"
#include "supervision/JobPause.h"
#include "supervision/StopAfterFile.h"

namespace {

// The status block is the folder's: once a run has no process left, a later
// run of the folder may use it, and this run writes nothing into it any more.
bool IsGoing(const EncoderRunState& run) { return ActiveProcessCount(run.job.get()) > 0; }

}  // namespace

void PauseEncoderRun(bool paused) {
    const std::shared_ptr<EncoderRunState>& run = CurrentEncoderRun();
    if (!run || !IsGoing(*run)) return;
    run->status->RequestPause(paused);
    FollowPauseRequest();
}

void FollowPauseRequest() {
    const std::shared_ptr<EncoderRunState>& run = CurrentEncoderRun();
    if (!run) return;
    if (!IsGoing(*run)) {
        run->pause.reset();  // ended from another window while paused
        return;
    }
    // Once its own window has closed, no window's request holds the run.
    const bool wanted = run->status->PauseRequested() && !run->stopped && run->status->OwnWindow() != nullptr;
    if (wanted == (run->pause != nullptr)) return;
    if (wanted) {
        run->pause = std::make_unique<JobPause>(run->job.get());
    } else {
        run->pause.reset();
        HoldInterpretersAgainAfterPause(*run);
    }
    if (run->batch) run->batch->SetPaused(wanted);
    run->status->RecordPaused(wanted);
}

void LetRunGoOn() {
    const std::shared_ptr<EncoderRunState>& run = CurrentEncoderRun();
    if (!run || !IsGoing(*run)) return;
    run->status->TellOnChange(nullptr);
    run->status->RequestPause(false);
    FollowPauseRequest();
}
