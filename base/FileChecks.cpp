#include "base/FileChecks.h"

#include <windows.h>

#include "base/PathParts.h"

bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolderWithParents(const std::string& path) {
    if (path.empty() || FolderExists(path)) return !path.empty();
    const std::string parent = ContainingFolder(path);
    if (!parent.empty() && parent != path && !FolderExists(parent) && !CreateFolderWithParents(parent)) return false;
    return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE || FolderExists(path);
}

bool CanCreateFilesIn(const std::string& folder) {
    char probe[MAX_PATH] = "";
    if (::GetTempFileNameA(folder.c_str(), "vx", 0, probe) == 0) return false;
    ::DeleteFileA(probe);
    return true;
}
