#include "supervision/WatchedRun.h"

#include <windows.h>

#include <utility>

#include "supervision/FolderRun.h"
#include "supervision/RunMessages.h"
#include "supervision/RunStatus.h"
#include "supervision/StopEncoderRun.h"

WatchedRun::WatchedRun(std::string jobName, std::shared_ptr<RunStatus> status)
    : jobName_(std::move(jobName)), status_(std::move(status)) {}

std::optional<WatchedRun> WatchedRun::OfFolder() {
    std::shared_ptr<RunStatus> status = RunStatus::Open();
    if (!status) return std::nullopt;
    std::string jobName = status->JobName();
    const UniqueHandle job = OpenRunJob(jobName);
    if (!job || ActiveProcessCount(job.get()) == 0) return std::nullopt;
    return WatchedRun(std::move(jobName), std::move(status));
}

bool WatchedRun::IsGoing() {
    const UniqueHandle job = OpenRunJob(jobName_);
    if (job && ActiveProcessCount(job.get()) > 0) return true;
    // Between two runs of a batch: the run that follows has a job of its own, named in the same status.
    if (IsFolderBatchGoing()) {
        jobName_ = status_->JobName();
        return true;
    }
    return false;
}

void WatchedRun::Stop() {
    status_->MarkStopped();
    const UniqueHandle job = OpenRunJob(jobName_);
    if (job) EndJobProcesses(job.get());
}

void WatchedRun::Pause(bool paused) {
    status_->RequestPause(paused);
    // Without this the run's own window follows on its timer, within a second.
    const HWND ownWindow = status_->OwnWindow();
    if (ownWindow != nullptr) ::PostMessageA(ownWindow, kRunChangedMessage, 0, 0);
}
