// The folder browser's tree of folders as another process works it: what it
// shows selected, and a folder chosen in it by names, as a user clicks.
#pragma once

#include <windows.h>

#include <string>

// Whether the tree shows selected the folder at `path` (by its name).
bool ShowsSelected(HWND tree, const std::wstring& path);

// Until the tree shows `start` selected, or until it has not changed (its
// items, its selection) for a while: then the browser did not find that folder.
void WaitForStartSelection(HWND tree, const std::wstring& start);

// Selects `folder` in the tree as a user's clicks do: its drive, then down by
// the names of its folders; false when a name is not in the tree.
bool SelectByNames(HWND tree, const std::wstring& folder);
