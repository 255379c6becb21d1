#include "supervision/journal/RunJournalFile.h"

#include <windows.h>

#include "base/Handles.h"
#include "base/KeptFile.h"

namespace {

// A journal holds a thousand rows and a thousand finished outputs at most.
constexpr std::size_t kLargestJournal = 4u << 20;

std::uint64_t Ticks(const FILETIME& time) {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// When the process `process` was created; 0 when it cannot be asked.
std::uint64_t CreationTimeOf(HANDLE process) {
    FILETIME created{}, exited{}, kernel{}, user{};
    if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
    return Ticks(created);
}

}  // namespace

std::string RunJournalPath() {
    static const std::string path = KeptFilePath(".journal");
    return path;
}

bool LoadRunJournal(const std::string& path, RunJournal& journal) {
    journal = RunJournal();
    std::string bytes;
    return !path.empty() && ReadWholeFile(path, bytes, kLargestJournal) && ReadJournalBytes(bytes, journal);
}

bool SaveRunJournal(const std::string& path, const RunJournal& journal) {
    return !path.empty() && ReplaceFileWhole(path, JournalBytes(journal));
}

void MakeThisProcessOwner(RunJournal& journal) {
    journal.ownerProcess = ::GetCurrentProcessId();
    journal.ownerStart = CreationTimeOf(::GetCurrentProcess());
}

bool IsOwnerRunning(const RunJournal& journal) {
    if (journal.ownerProcess == 0) return false;
    const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE,
                                             journal.ownerProcess));
    // A process id the system has given to a later process is not the owner.
    return process && ::WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT &&
           CreationTimeOf(process.get()) == journal.ownerStart;
}
