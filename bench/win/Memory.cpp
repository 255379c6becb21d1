/*
 * Prints a process's memory counters in kB, or an error line when they cannot be read.
 */
#include "bench/win/Memory.h"

#include <psapi.h>

#include "bench/win/Report.h"

void ReportMemory(const char* label, HANDLE process) {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    // The size passed tells the call that the extended structure, which holds PrivateUsage, is
    // behind the cast pointer.
    if (!::GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters)) {
        Report("error memory: GetProcessMemoryInfo failed (%lu)", ::GetLastError());
        return;
    }
    Report("%s %zu %zu %zu", label, counters.PeakWorkingSetSize / 1024, counters.WorkingSetSize / 1024,
           counters.PrivateUsage / 1024);
}
