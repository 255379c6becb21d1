// Which files a folder gives to the list, and in which order: every file with
// an extension of the video filter, the folder's own files first, in name
// order, then each subfolder in name order the same way (when subfolders are
// wanted). The file system is reached through a lister, so the rule is
// tested without one. No Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FolderEntry {
    std::wstring name;
    bool isFolder = false;
    // A folder that is not entered: a link (it may lead back up the tree) or a
    // protected folder of the system ("System Volume Information").
    bool notEntered = false;
    // Of a file, for a watched folder: its size and last write time as the file system gives them.
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
};

// The entries of `folder`, in any order; false when it cannot be read.
using FolderLister = std::function<bool(const std::wstring& folder, std::vector<FolderEntry>& entries)>;

// Called before each folder is read, with the files found so far; false stops the walk.
using WalkProgress = std::function<bool(const std::wstring& folder, std::size_t filesFound)>;

struct FolderWalkResult {
    std::vector<std::wstring> files;              // full paths, in list order
    std::vector<std::wstring> unreadableFolders;  // full paths
    bool stopped = false;                         // the progress said stop
};

// Adds the video files of `folder` (and of its subfolders when `subfolders`) to `result`.
void WalkFolder(const std::wstring& folder, bool subfolders, const FolderLister& list, const WalkProgress& progress,
                FolderWalkResult& result);

// A name whose extension is one of the video filter's, in any letter case.
bool IsVideoFileName(const std::wstring& name);

// The order names are listed in, as a file manager sorts them: letter case
// aside, and runs of digits by their number ("ep2" before "ep10").
bool NameOrderLess(const std::wstring& a, const std::wstring& b);

// `folder` and `name` with one backslash between them.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
