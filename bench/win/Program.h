// A program started and owned by the benchmark driver, and the windows it shows.
#pragma once

#include <windows.h>

#include <string>

#include "base/Handles.h"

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
