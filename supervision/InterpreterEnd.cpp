#include "supervision/InterpreterEnd.h"

#include <vector>

#include "base/AnsiText.h"
#include "base/Handles.h"
#include "base/PathParts.h"
#include "supervision/pause/RunProcesses.h"

namespace {

constexpr int kTries = 50;
constexpr DWORD kTryPause = 10;

std::vector<DWORD> ThreadsOf(DWORD processId, const std::vector<ListedThread>& systemThreads) {
    std::vector<DWORD> threads;
    for (const ListedThread& listed : systemThreads) {
        if (listed.process == processId) threads.push_back(listed.thread);
    }
    return threads;
}

// A thread listed for `processId`, opened; none when it has ended and its id
// has gone to a thread of another process since, which must not be touched.
UniqueHandle OpenThreadOf(DWORD processId, DWORD threadId, DWORD access) {
    UniqueHandle thread(::OpenThread(access | THREAD_QUERY_LIMITED_INFORMATION, FALSE, threadId));
    if (thread && ::GetProcessIdOfThread(thread.get()) != processId) thread.reset();
    return thread;
}

// A program of the interpreter that is still suspended by its creation. A
// process that cannot be opened yet is still being made, too.
bool IsStartingAProgram(HANDLE job, DWORD interpreterId) {
    const std::vector<DWORD> processes = ProcessesInJob(job);
    // Listed after the processes, so every thread of theirs is in it.
    const std::vector<ListedThread> systemThreads = SystemThreads();
    for (DWORD id : processes) {
        if (id == interpreterId) continue;
        UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
        if (!process) return true;
        if (ParentOf(process.get()) != interpreterId) continue;
        for (DWORD threadId : ThreadsOf(id, systemThreads)) {
            const UniqueHandle thread = OpenThreadOf(id, threadId, THREAD_SUSPEND_RESUME);
            if (!thread) continue;
            const DWORD before = ::SuspendThread(thread.get());
            if (before == static_cast<DWORD>(-1)) continue;
            ::ResumeThread(thread.get());
            if (before > 0) return true;
        }
    }
    return false;
}

}  // namespace

ProcessHold::ProcessHold(DWORD processId) {
    for (DWORD id : ThreadsOf(processId, SystemThreads())) {
        UniqueHandle thread = OpenThreadOf(processId, id, THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT);
        if (!thread) continue;
        if (SuspendUntilStopped(thread.get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
    }
}

ProcessHold::~ProcessHold() {
    for (const UniqueHandle& thread : threads_) ::ResumeThread(thread.get());
}

std::unique_ptr<ProcessHold> HoldInterpreterBetweenPrograms(HANDLE job, DWORD interpreterId) {
    for (int tried = 0; tried < kTries; ++tried) {
        auto hold = std::make_unique<ProcessHold>(interpreterId);
        // Held, it starts nothing more, and leaves no program half started.
        if (!IsStartingAProgram(job, interpreterId)) return hold;
        hold.reset();
        ::Sleep(kTryPause);
    }
    return std::make_unique<ProcessHold>(interpreterId);
}

void HoldAgainBetweenPrograms(HANDLE job, DWORD interpreterId, std::unique_ptr<ProcessHold>& hold) {
    if (!hold || !IsStartingAProgram(job, interpreterId)) return;
    hold.reset();
    hold = HoldInterpreterBetweenPrograms(job, interpreterId);
}

bool HasProgramGoing(HANDLE job, DWORD interpreterId) {
    for (DWORD id : ProcessesInJob(job)) {
        if (id == interpreterId) continue;
        UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
        // One that cannot be opened yet may be a program still being made.
        if (!process) return true;
        if (ParentOf(process.get()) != interpreterId) continue;
        // The console the interpreter may have made for itself is no program of its script.
        char image[MAX_PATH] = "";
        DWORD size = MAX_PATH;
        if (::QueryFullProcessImageNameA(process.get(), 0, image, &size) &&
            EqualsIgnoreCaseAnsi(FileNameOf(image), "conhost.exe")) {
            continue;
        }
        return true;
    }
    return false;
}
