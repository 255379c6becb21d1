// Existence tests by file attributes.
#pragma once

#include <string>

// An existing path that is not a folder.
bool FileExists(const std::string& path);
bool FileExists(const std::wstring& path);
// An existing folder.
bool FolderExists(const std::string& path);
// Makes the folder `path` with every missing folder above it; true when it exists then.
bool CreateFolderWithParents(const std::string& path);
// A file can be created in the folder (made and removed again to find out).
bool CanCreateFilesIn(const std::string& folder);
