#include "supervision/EncoderRunState.h"

namespace {

HWND g_mainWindow = nullptr;
std::shared_ptr<EncoderRunState> g_currentRun;
std::atomic<int> g_runCount{0};

}  // namespace

HWND EncoderRunMainWindow() { return g_mainWindow; }

void SetEncoderRunMainWindow(HWND window) { g_mainWindow = window; }

const std::shared_ptr<EncoderRunState>& CurrentEncoderRun() { return g_currentRun; }

void SetCurrentEncoderRun(std::shared_ptr<EncoderRunState> run) {
    if (run) ++g_runCount;
    g_currentRun = std::move(run);
}

int EncoderRunCount() { return g_runCount; }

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
