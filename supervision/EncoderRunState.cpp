#include "supervision/EncoderRunState.h"

bool IsProcessRunning(const EncoderRunState& run) {
    for (const RunLane& lane : run.lanes) {
        if (lane.process && ::WaitForSingleObject(lane.process.get(), 0) == WAIT_TIMEOUT) return true;
    }
    return false;
}

bool IsWindowOfRun(const EncoderRunState& run, HWND window) {
    if (window == nullptr || !::IsWindow(window)) return false;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == 0) return false;
    // Asked of the job rather than by process id, which a later process may
    // reuse; the job also holds the console host that may own the window.
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, owner));
    BOOL inJob = FALSE;
    return process && run.job && ::IsProcessInJob(process.get(), run.job.get(), &inJob) && inJob;
}
