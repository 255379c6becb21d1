// The program's open-file dialog, as Add and Run command line show it, driven
// from another process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Add with one file: presses Add, types the path into the open-file dialog and
// presses Open; true once the list has a row more.
bool AddFile(HWND mainWindow, const std::string& path);

// Add with several files of `folder`: presses Add, goes to the folder, types
// the names and presses Open. Returns the milliseconds from Open to the last
// row in the list, or -1 on failure.
double AddFilesInFolder(HWND mainWindow, const std::string& folder, const std::vector<std::string>& names);

// Types `path` into the open-file dialog that the program shows and presses
// Open; true once the dialog has closed.
bool ChooseFile(HWND mainWindow, const std::string& path);
