// The entries of one folder as the file system lists them, for the folder
// walk and the watched folder alike.
#pragma once

#include <string>
#include <vector>

#include "media/FolderWalk.h"

// The entries of `folder`, with each file's size and write time; false when
// it cannot be read (an empty drive's root reads as empty).
bool ListFolderEntries(const std::wstring& folder, std::vector<FolderEntry>& entries);
