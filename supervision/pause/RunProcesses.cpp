#include "supervision/pause/RunProcesses.h"

#include <tlhelp32.h>
#include <winternl.h>

#include <cstddef>

#include "base/Handles.h"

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

std::vector<ListedThread> SystemThreads() {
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

DWORD ParentOf(HANDLE process) {
    using QueryProcess = LONG(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION information{};
    if (query == nullptr || query(process, ProcessBasicInformation, &information, sizeof information, nullptr) < 0) {
        return 0;
    }
    return static_cast<DWORD>(information.InheritedFromUniqueProcessId);
}

DWORD SuspendUntilStopped(HANDLE thread) {
    const DWORD before = ::SuspendThread(thread);
    // The system stops a running thread a little after it is suspended;
    // asking for its context waits until it has stopped (the context itself
    // is not needed). A thread suspended already is not asked: it may be the
    // first thread of a process whose creator is held, which under Wine has
    // no context to give until it has run.
    if (before == 0) {
        CONTEXT context{};
        context.ContextFlags = CONTEXT_CONTROL;
        ::GetThreadContext(thread, &context);
    }
    return before;
}
