// The files that paths given to the list stand for: a file for itself, a
// folder for its video files (FolderWalk). A worker thread reads the file
// system, so the window stays responsive however large the tree or slow the
// drive; when that takes a while, a progress dialog owned by the window shows
// how far it got and can stop it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "media/FolderWalk.h"

struct GivenPathsListing {
    std::vector<std::wstring> files;              // in list order
    std::vector<std::wstring> missing;            // given paths that name nothing
    std::vector<std::wstring> unreadableFolders;
    bool stopped = false;                         // the user stopped the listing: nothing is to be added
};

// Waits for the worker (pumping no messages) this long before it shows the
// progress: a folder of a few hundred files is listed before.
constexpr DWORD kListingQuietMs = 300;

GivenPathsListing ListGivenPaths(HWND owner, const std::vector<std::wstring>& paths, bool subfolders);
