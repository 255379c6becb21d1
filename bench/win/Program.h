// A program started and owned by the benchmark driver, and the windows it shows.
#pragma once

#include <windows.h>

#include <string>

#include "base/Handles.h"
#include "bench/win/Clock.h"

class CProgram {
public:
    CProgram() = default;
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Starts the program in its own folder; false when it could not be started.
    bool Launch(const std::string& exePath);
    // A shown dialog window of the program other than `exclude`; null after the time-out.
    HWND WaitForDialog(HWND exclude, double timeoutMs) const;
    // Asks the main window to close and waits; a program that hangs is terminated.
    void Close(HWND mainWindow);

    HANDLE Process() const { return process_.get(); }
    DWORD Id() const { return id_; }
    bool HasEnded() const;

private:
    UniqueHandle process_;
    DWORD id_ = 0;
};

// The visible top-level dialog windows (class "#32770") of process `id`, other than `exclude`.
HWND FindShownDialog(DWORD id, HWND exclude);

// A button click as the window receives it from the control, posted so a
// command that opens a modal dialog does not hold the driver.
void ClickButton(HWND dialog, int id);
bool IsItemEnabled(HWND dialog, int id);
// Sets the text of a control of another process (WM_SETTEXT is carried across).
void SetItemTextOf(HWND dialog, int id, const std::string& text);

// Waits until `done` holds, polling every `pollMs`; false after the time-out.
template <class Condition>
bool WaitUntil(Condition done, double timeoutMs, DWORD pollMs = 1) {
    const double end = NowMs() + timeoutMs;
    while (!done()) {
        if (NowMs() > end) return false;
        ::Sleep(pollMs);
    }
    return true;
}
