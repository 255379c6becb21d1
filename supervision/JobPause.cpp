#include "supervision/JobPause.h"

#include <tlhelp32.h>

#include <cstddef>
#include <map>

#include "supervision/PauseSweep.h"

std::vector<DWORD> ProcessesInJob(HANDLE job) {
    const std::size_t header = sizeof(JOBOBJECT_BASIC_PROCESS_ID_LIST) / sizeof(ULONG_PTR);
    std::size_t room = 32;
    for (;;) {
        std::vector<ULONG_PTR> storage(header + room);
        auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(storage.data());
        const BOOL asked = ::QueryInformationJobObject(job, JobObjectBasicProcessIdList, list,
                                                       static_cast<DWORD>(storage.size() * sizeof(ULONG_PTR)), nullptr);
        if (!asked && ::GetLastError() != ERROR_MORE_DATA) return {};
        if (list->NumberOfAssignedProcesses > room) {
            room = list->NumberOfAssignedProcesses + 16;  // more than the room: ask again
            continue;
        }
        std::vector<DWORD> ids;
        for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i) {
            ids.push_back(static_cast<DWORD>(list->ProcessIdList[i]));
        }
        return ids;
    }
}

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

    std::vector<ListedThread> Threads() override {
        std::vector<ListedThread> threads;
        UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        if (!snapshot) return threads;
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
            threads.push_back({entry.th32OwnerProcessID, entry.th32ThreadID});
        }
        return threads;
    }

    // The id came from a list, and the thread may have ended and its id gone
    // to another since; the open handle keeps the thread's process, and so
    // its id, from going away while it is checked.
    SuspendOutcome Suspend(std::uint32_t id) override {
        UniqueHandle thread(
            ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_LIMITED_INFORMATION, FALSE, id));
        if (!thread) return ::GetLastError() == ERROR_ACCESS_DENIED ? SuspendOutcome::kRefused : SuspendOutcome::kEnded;
        if (!IsInJob(job_, ::GetProcessIdOfThread(thread.get()))) return SuspendOutcome::kEnded;
        const DWORD suspendedBefore = ::SuspendThread(thread.get());
        if (suspendedBefore == static_cast<DWORD>(-1)) return SuspendOutcome::kEnded;
        // The system stops a running thread a little after it is suspended;
        // asking for its context waits until it has stopped (the context
        // itself is not needed). A thread suspended already is not asked: it
        // may be the first thread of a process whose creator we hold, which
        // under Wine has no context to give until it has run.
        if (suspendedBefore == 0) {
            CONTEXT context{};
            context.ContextFlags = CONTEXT_CONTROL;
            ::GetThreadContext(thread.get(), &context);
        }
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
