// The progress bar of the window's taskbar button (ITaskbarList3): a run's
// progress, its paused state, and its error state once a file has failed. On a
// system without it nothing is shown. Used on the user interface thread,
// where COM is set up.
#pragma once

#include <windows.h>
#include <shobjidl.h>

#include "base/Handles.h"

enum class TaskbarState { Normal, Paused, Error };

class CTaskbarProgress {
public:
    void Attach(HWND window);
    void Show(int percent, TaskbarState state);
    void Clear();

private:
    UniqueCom<ITaskbarList3> list_;
    HWND window_ = nullptr;
};
