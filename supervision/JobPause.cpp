#include "supervision/JobPause.h"

#include <tlhelp32.h>

#include <cstddef>

namespace {

// How long a process the job has just taken may show no thread yet: under
// Wine a new process is in its job before its first thread exists.
constexpr DWORD kFirstThreadWait = 2000;
constexpr DWORD kPassInterval = 5;

}  // namespace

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
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    BOOL inJob = FALSE;
    return process && ::IsProcessInJob(process.get(), job, &inJob) && inJob;
}

bool HasEnded(DWORD processId) {
    UniqueHandle process(::OpenProcess(SYNCHRONIZE, FALSE, processId));
    return !process || ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

// Opens the thread and suspends it when it belongs to a process of `job`.
// Its id came from a snapshot, and the thread may have ended and its id gone
// to another since; the open handle keeps the thread's process, and so its
// id, from going away while it is checked.
UniqueHandle SuspendThreadOfJob(HANDLE job, DWORD threadId) {
    UniqueHandle thread(::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_LIMITED_INFORMATION,
                                     FALSE, threadId));
    if (!thread || !IsInJob(job, ::GetProcessIdOfThread(thread.get()))) return {};
    if (::SuspendThread(thread.get()) == static_cast<DWORD>(-1)) return {};
    // The system stops a suspended thread a little later; asking for its
    // context waits until it has stopped, so a thread counted as held can no
    // longer start anything. The context itself is not needed.
    CONTEXT context{};
    context.ContextFlags = CONTEXT_CONTROL;
    ::GetThreadContext(thread.get(), &context);
    return thread;
}

}  // namespace

JobPause::JobPause(HANDLE job) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        const std::vector<DWORD> processIds = ProcessesInJob(job);
        if (SuspendNewThreads(job, processIds)) continue;  // what those threads started is looked for next
        if (EveryProcessHeld(job, processIds) || ::GetTickCount() - start > kFirstThreadWait) return;
        ::Sleep(kPassInterval);
    }
}

JobPause::~JobPause() {
    for (const UniqueHandle& thread : threads_) ::ResumeThread(thread.get());
}

bool JobPause::SuspendNewThreads(HANDLE job, const std::vector<DWORD>& processIds) {
    const std::set<DWORD> processes(processIds.begin(), processIds.end());
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot) return false;
    bool suspendedAny = false;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
        if (processes.count(entry.th32OwnerProcessID) == 0 || threadIds_.count(entry.th32ThreadID) != 0) continue;
        UniqueHandle thread = SuspendThreadOfJob(job, entry.th32ThreadID);
        if (!thread) continue;
        threadIds_.insert(entry.th32ThreadID);
        processIds_.insert(::GetProcessIdOfThread(thread.get()));
        threads_.push_back(std::move(thread));
        suspendedAny = true;
    }
    return suspendedAny;
}

bool JobPause::EveryProcessHeld(HANDLE job, const std::vector<DWORD>& processIds) const {
    for (DWORD id : processIds) {
        if (processIds_.count(id) == 0 && !HasEnded(id) && IsInJob(job, id)) return false;
    }
    return true;
}
