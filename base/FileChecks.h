// Existence tests by file attributes.
#pragma once

#include <string>

// An existing path that is not a folder.
bool FileExists(const std::string& path);
bool FileExists(const std::wstring& path);
// An existing folder.
bool FolderExists(const std::string& path);
