#include "supervision/InterpreterEnd.h"

#include <vector>

#include "base/Handles.h"
#include "supervision/RunProcesses.h"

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

// Every thread of one process suspended, each stopped by the time the hold
// is made, and resumed at its end.
class ProcessHold {
public:
    explicit ProcessHold(DWORD processId) {
        for (DWORD id : ThreadsOf(processId, SystemThreads())) {
            UniqueHandle thread(::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, id));
            if (!thread) continue;
            if (SuspendUntilStopped(thread.get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
        }
    }
    ~ProcessHold() {
        for (const UniqueHandle& thread : threads_) ::ResumeThread(thread.get());
    }
    ProcessHold(const ProcessHold&) = delete;
    ProcessHold& operator=(const ProcessHold&) = delete;

private:
    std::vector<UniqueHandle> threads_;
};

// A program of the interpreter that is still suspended by its creation: a
// thread suspended more often than the run's pause accounts for. A process
// that cannot be opened yet is still being made, too.
bool IsStartingAProgram(HANDLE job, DWORD interpreterId, bool paused) {
    const DWORD heldByPause = paused ? 1 : 0;
    const std::vector<DWORD> processes = ProcessesInJob(job);
    // Listed after the processes, so every thread of theirs is in it.
    const std::vector<ListedThread> systemThreads = SystemThreads();
    for (DWORD id : processes) {
        if (id == interpreterId) continue;
        UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
        if (!process) return true;
        if (ParentOf(process.get()) != interpreterId) continue;
        for (DWORD threadId : ThreadsOf(id, systemThreads)) {
            UniqueHandle thread(::OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId));
            if (!thread) continue;
            const DWORD before = ::SuspendThread(thread.get());
            if (before == static_cast<DWORD>(-1)) continue;
            ::ResumeThread(thread.get());
            if (before > heldByPause) return true;
        }
    }
    return false;
}

}  // namespace

void EndInterpreterBetweenPrograms(HANDLE job, HANDLE interpreter, DWORD interpreterId, bool paused, UINT exitCode) {
    for (int tried = 0; tried < kTries; ++tried) {
        {
            const ProcessHold hold(interpreterId);
            // Held, it starts nothing more: ended now, it leaves no program half started.
            if (!IsStartingAProgram(job, interpreterId, paused)) {
                ::TerminateProcess(interpreter, exitCode);
                return;
            }
        }
        ::Sleep(kTryPause);
    }
    ::TerminateProcess(interpreter, exitCode);
}
