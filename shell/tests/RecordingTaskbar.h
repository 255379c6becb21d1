// For the run tests: the taskbar list of this process is one of the test's
// own while it lives, registered in place of the system's, and keeps the
// progress state each window was last given. COM must be set up on the thread.
#pragma once

#include <windows.h>
#include <shobjidl.h>


class RecordingTaskbar {
public:
    RecordingTaskbar();
    ~RecordingTaskbar();
    RecordingTaskbar(const RecordingTaskbar&) = delete;
    RecordingTaskbar& operator=(const RecordingTaskbar&) = delete;

    bool Registered() const { return cookie_ != 0; }
    // TBPF_NOPROGRESS for a window that was never given a state.
    TBPFLAG StateOf(HWND window) const;

private:
    DWORD cookie_ = 0;
};
