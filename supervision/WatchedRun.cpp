#include "supervision/WatchedRun.h"

#include <windows.h>

#include <optional>
#include <string>

#include "supervision/FolderRun.h"
#include "supervision/RunMessages.h"
#include "supervision/RunStatus.h"
#include "supervision/StopEncoderRun.h"

namespace {

// The job goes by its name: a watching window that held it open would keep
// the run going after the program that runs it had died.
struct WatchedRun {
    std::string jobName;
    std::shared_ptr<RunStatus> status;
};

// Used on the user interface thread only.
std::optional<WatchedRun> g_watched;

}  // namespace

std::shared_ptr<const RunStatus> WatchFolderRun() {
    std::shared_ptr<RunStatus> status = RunStatus::Open();
    if (!status) return nullptr;
    std::string jobName = status->JobName();
    const UniqueHandle job = OpenRunJob(jobName);
    if (!job || ActiveProcessCount(job.get()) == 0) return nullptr;
    g_watched = WatchedRun{std::move(jobName), status};
    return status;
}

bool IsWatchedRunGoing() {
    if (!g_watched) return false;
    const UniqueHandle job = OpenRunJob(g_watched->jobName);
    if (job && ActiveProcessCount(job.get()) > 0) return true;
    // Between two runs of a batch: the run that follows has a job of its own, named in the same status.
    if (IsFolderBatchGoing()) {
        g_watched->jobName = g_watched->status->JobName();
        return true;
    }
    g_watched.reset();
    return false;
}

bool IsRunWatched() { return g_watched.has_value(); }

void StopWatchedRun() {
    if (!g_watched) return;
    g_watched->status->MarkStopped();
    const UniqueHandle job = OpenRunJob(g_watched->jobName);
    if (job) EndJobProcesses(job.get());
    g_watched.reset();
}

void PauseWatchedRun(bool paused) {
    if (!g_watched) return;
    g_watched->status->RequestPause(paused);
    // Without this the run's own window follows on its timer, within a second.
    const HWND ownWindow = g_watched->status->OwnWindow();
    if (ownWindow != nullptr) ::PostMessageA(ownWindow, kRunChangedMessage, 0, 0);
}
