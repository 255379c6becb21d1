#include "base/FileChecks.h"

#include <windows.h>

#include "base/AnsiText.h"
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
    const std::string separator = EndsWithChar(folder, '\\') ? "" : "\\";
    const std::string probe = folder + separator + "VexiVideo write test " + std::to_string(::GetCurrentProcessId()) + ".tmp";
    HANDLE file = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_EXISTS;
    ::CloseHandle(file);
    return true;
}
