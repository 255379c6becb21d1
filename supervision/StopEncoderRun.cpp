#include "supervision/StopEncoderRun.h"

#include <windows.h>

#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/FolderRun.h"

namespace {

constexpr DWORD kWatcherWait = 500;
constexpr DWORD kForegroundDelay = 400;
constexpr DWORD kInterruptGrace = 400;
constexpr DWORD kProcessesEndWait = 5000;
constexpr DWORD kJobPollInterval = 10;
constexpr DWORD kReaderEndWait = 2000;
constexpr DWORD kStoppedExitCode = 1;

INPUT Key(WORD virtualKey, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    return input;
}

}  // namespace

void EndJobProcesses(HANDLE job) {
    const DWORD start = ::GetTickCount();
    while (ActiveProcessCount(job) > 0 && ::GetTickCount() - start < kProcessesEndWait) {
        ::TerminateJobObject(job, kStoppedExitCode);
        ::Sleep(kJobPollInterval);
    }
}

bool SendInterruptKeys(const EncoderRunState& run) {
    HWND console = run.consoleWindow;
    if (!IsWindowOfRun(run, console)) return false;
    ::SetForegroundWindow(console);
    ::Sleep(kForegroundDelay);
    // Checked again right before typing: the keys go to whatever window is in front.
    if (::GetForegroundWindow() != console || !IsWindowOfRun(run, console)) return false;
    INPUT keys[] = {
        Key(VK_CONTROL, 0), Key('C', 0), Key('C', KEYEVENTF_KEYUP), Key(VK_CONTROL, KEYEVENTF_KEYUP),
        Key(VK_RETURN, 0),  Key(VK_RETURN, KEYEVENTF_KEYUP),
    };
    ::SendInput(ARRAYSIZE(keys), keys, sizeof(INPUT));
    ::Sleep(kInterruptGrace);
    return true;
}

void EncoderRun::Stop() {
    const std::shared_ptr<EncoderRunState> run = std::move(state_);
    if (!run) return;

    run->stopped = true;
    ::SetEvent(run->stopEvent.get());
    ::WaitForSingleObject(run->exitWatcherThread.get(), kWatcherWait);

    SendInterruptKeys(*run);
    // The interpreters go first, so none can go on to its next line when its
    // encoder ends; then the job: the interpreters and all they started.
    for (const RunLane& lane : run->lanes) ::TerminateProcess(lane.process.get(), kStoppedExitCode);
    EndJobProcesses(run->job.get());
    // A paused run is ended as it stands; the threads the pause held have ended with it.
    run->pause.reset();
    // The readers end once the pipes break, which is when the last process holding them has gone.
    for (const RunLane& lane : run->lanes) {
        ::WaitForSingleObject(lane.outputReaderThread.get(), kReaderEndWait);
        ::WaitForSingleObject(lane.errorDrainThread.get(), kReaderEndWait);
    }
}
