// Pausing a run (EncoderRun::Pause, FollowPauseRequest, LetGoOn): every
// process of its job, in every lane, held still until it goes on (JobPause).
// The suspended threads belong to the process that suspended them, so the
// run's own window holds the pause: any window of the program folder asks for
// it through the run's status (RunStatus), and the run's own window follows on
// its timer or on "run changed". Used on the user interface thread of the
// run's own window.
#include "supervision/EncoderRun.h"

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"
#include "supervision/StopAfterFile.h"
#include "supervision/pause/JobPause.h"

namespace {

// The status block is the folder's: once a run has no process left, a later
// run of the folder may use it, and this run writes nothing into it any more.
bool HasProcessLeft(const EncoderRunState& run) { return ActiveProcessCount(run.job.get()) > 0; }

}  // namespace

void EncoderRun::Pause(bool paused) {
    const std::shared_ptr<EncoderRunState>& run = state_;
    if (!run || !HasProcessLeft(*run)) return;
    run->status->RequestPause(paused);
    FollowPauseRequest();
}

void EncoderRun::FollowPauseRequest() {
    const std::shared_ptr<EncoderRunState>& run = state_;
    if (!run) return;
    if (!HasProcessLeft(*run)) {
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

void EncoderRun::LetGoOn() {
    const std::shared_ptr<EncoderRunState>& run = state_;
    if (!run || !HasProcessLeft(*run)) return;
    run->status->TellOnChange(nullptr);
    run->status->RequestPause(false);
    FollowPauseRequest();
}
