#include "supervision/pause/JobPause.h"

#include <map>

#include "supervision/pause/PauseSweep.h"

namespace {

bool IsInJob(HANDLE job, DWORD processId) {
    // Not the limited right: Wine's IsProcessInJob refuses it.
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
    BOOL inJob = FALSE;
    return process && ::IsProcessInJob(process.get(), job, &inJob) && inJob;
}

// The job's threads as the sweep sees them; keeps the handle of each thread it suspended.
class JobThreads : public RunThreads {
public:
    explicit JobThreads(HANDLE job) : job_(job) {}

    std::vector<std::uint32_t> Processes() override {
        const std::vector<DWORD> ids = ProcessesInJob(job_);
        return std::vector<std::uint32_t>(ids.begin(), ids.end());
    }

    std::vector<ListedThread> Threads() override { return SystemThreads(); }

    // The id came from a list, and the thread may have ended and its id gone
    // to another since; the open handle keeps the thread's process, and so
    // its id, from going away while it is checked.
    SuspendOutcome Suspend(std::uint32_t id) override {
        UniqueHandle thread(
            ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_LIMITED_INFORMATION, FALSE, id));
        if (!thread) return ::GetLastError() == ERROR_ACCESS_DENIED ? SuspendOutcome::kRefused : SuspendOutcome::kEnded;
        if (!IsInJob(job_, ::GetProcessIdOfThread(thread.get()))) return SuspendOutcome::kEnded;
        if (SuspendUntilStopped(thread.get()) == static_cast<DWORD>(-1)) return SuspendOutcome::kEnded;
        suspended_[id] = std::move(thread);
        return SuspendOutcome::kHeld;
    }

    UniqueHandle Take(std::uint32_t id) { return std::move(suspended_[id]); }

private:
    HANDLE job_;
    std::map<std::uint32_t, UniqueHandle> suspended_;
};

}  // namespace

JobPause::JobPause(HANDLE job) {
    JobThreads threads(job);
    for (std::uint32_t id : HoldEveryThread(threads)) threads_.push_back(threads.Take(id));
}

JobPause::~JobPause() {
    for (const UniqueHandle& thread : threads_) ::ResumeThread(thread.get());
}
