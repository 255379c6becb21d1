// Helpers of the run tests under Wine: a main window from the program's
// template, scripts in a folder of their own, and waiting while the window's
// messages are handled.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Handles this thread's messages until `done` holds; false after `milliseconds`.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds);

// The main window template, modeless, with no behaviour of its own; closed at destruction.
class TestMainWindow {
public:
    TestMainWindow();
    ~TestMainWindow();
    HWND get() const { return window_; }
    std::string Text(int id) const;
    bool IsEnabled(int id) const;

private:
    HWND window_;
};

// A new empty folder under the temporary folder; removed with its files at destruction.
class TestFolder {
public:
    explicit TestFolder(const std::string& name);
    ~TestFolder();
    const std::string& path() const { return path_; }
    // Writes `lines` (each ended by CR LF) into `name` inside the folder; returns its path.
    std::string WriteScript(const std::string& name, const std::string& lines) const;
    // Copies the fake encoder beside the test program into the folder as `name`; returns its path.
    std::string AddFakeEncoder(const std::string& name) const;

private:
    std::string path_;
};

// The shutdown countdown of this process, when one is shown.
HWND FindCountdownWindow();

// Processes whose executable lies at `path` (compared without regard to case).
int CountProcessesAt(const std::string& path);
