// The program's main window as the driver reaches it: its controls by id,
// and the Add command carried out through the program's own open-file dialog.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "bench/win/Program.h"

namespace vexi_ids {
constexpr int kFileList = 1000;
constexpr int kAdd = 1001;
constexpr int kOutputFolder = 1007;
constexpr int kStart = 1018;
constexpr int kStop = 1019;
}  // namespace vexi_ids

// Rows of the file list. Sent, so it returns once the window's thread is back
// in its message loop, that is after an Add command has finished.
int FileListRows(HWND mainWindow);

// Adds `names` (files of `folder`) with the Add button: opens the dialog,
// goes to the folder, types the names and presses Open. Returns the
// milliseconds from Open to the last row in the list, or -1 on failure.
double AddFilesThroughDialog(const CProgram& program, HWND mainWindow, const std::string& folder,
                             const std::vector<std::string>& names);

// Reads a list of names, one a line.
std::vector<std::string> ReadNames(const std::string& listFile);
