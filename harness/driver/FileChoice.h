// The program's open-file dialog, as Add and Run command line show it, and
// its folder browser, as Add folder shows it, driven from another process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Add with one file: presses Add, types the path into the open-file dialog and
// presses Open; true once the list has a row more. In UTF-16, so that a name
// the code page cannot hold is typed as it is.
bool AddFile(HWND mainWindow, const std::wstring& path);

// Add with several files of `folder`: presses Add, goes to the folder, types
// the names and presses Open. Returns the milliseconds from Open to the last
// row in the list, or -1 on failure.
double AddFilesInFolder(HWND mainWindow, const std::string& folder, const std::vector<std::string>& names);

// Types `path` into the open-file dialog that the program shows and presses
// Open; true once the dialog has closed.
bool ChooseFile(HWND mainWindow, const std::string& path);

// Add folder with `folder`: presses Add folder, selects the folder in the
// browser and presses OK; true once the browser has closed (the listing may
// still go on).
bool AddFolder(HWND mainWindow, const std::wstring& folder);

// The same, timed: milliseconds from OK to `rows` rows more in the list, or -1 on failure.
double AddFolderTimed(HWND mainWindow, const std::wstring& folder, int rows);
