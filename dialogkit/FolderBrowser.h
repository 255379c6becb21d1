// The shell's folder browser, asking for a folder to read files from: in
// UTF-16, so a folder's name comes back exactly, owned by the window that asks.
#pragma once

#include <windows.h>

#include <string>

// The chosen folder's path; false when the user cancelled or chose something
// that is no folder of the file system. The browser starts at `start` when it
// names a folder.
bool ChooseFolder(HWND owner, const std::string& title, const std::wstring& start, std::wstring& chosen);
