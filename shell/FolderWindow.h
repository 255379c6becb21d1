// The one window of a program folder that files given on the command line go
// to: a second copy of the program started with files hands them to it
// (WM_COPYDATA) and brings it to the front instead of opening a window of its own.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "base/Handles.h"

// Held by a starting copy of the program from before it looks for a window of
// its folder until its own window is marked, so that copies started at once
// (Explorer's "Open with" on several files) find each other's window.
class FolderWindowLock {
public:
    FolderWindowLock();
    ~FolderWindowLock() { Release(); }
    FolderWindowLock(const FolderWindowLock&) = delete;
    FolderWindowLock& operator=(const FolderWindowLock&) = delete;
    void Release();

private:
    UniqueHandle mutex_;
    bool owned_ = false;
};

// Marks `window` as a main window of this program folder; a closing window
// takes its mark away before it goes, so that no file is handed to it then.
void MarkFolderWindow(HWND window);
void UnmarkFolderWindow(HWND window);

// Hands `arguments` to a shown main window of this program folder and brings
// it to the front; false when there is none or it did not take them.
bool HandToFolderWindow(const std::vector<std::wstring>& arguments);

// The arguments a WM_COPYDATA from HandToFolderWindow carries; false for any other data.
bool ReadHandedArguments(LPARAM copyData, std::vector<std::wstring>& arguments);

// The command line's arguments, relative paths made full against the current
// folder (a window of another copy has another one); options as they stand.
std::vector<std::wstring> CommandLineArguments();
