/*
 * Answers questions about paths by asking Win32 afresh on each call, with nothing cached between
 * calls. Failures come back as ordinary values rather than errors, so callers cannot tell an
 * unreadable file from an empty one by its size. Folder creation and the write probe are the parts
 * that touch the disk.
 */
#include "base/FileChecks.h"

#include <windows.h>

#include "base/AnsiText.h"
#include "base/Handles.h"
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
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so without the first
    // test a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::uint64_t FileByteCount(const std::string& path, const std::wstring& realPath) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    const BOOL read = realPath.empty() ? ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
                                       : ::GetFileAttributesExW(realPath.c_str(), GetFileExInfoStandard, &data);
    if (!read) return 0;
    // Widened before the shift, as a 32-bit value cannot be shifted by 32; high 1 and low 5 give
    // 4294967301.
    return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string DriveOfFolder(const std::string& folder) {
    char root[MAX_PATH] = "";
    if (!::GetVolumePathNameA(folder.c_str(), root, MAX_PATH) || root[0] == '\0') return folder;
    return root;
}

std::uint64_t FreeBytesOfFolder(const std::string& folder) {
    ULARGE_INTEGER free{};
    // This count is what the calling user may use, so a disk quota can make it smaller than the
    // volume's free space.
    if (!::GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr)) return ~std::uint64_t{0};
    return free.QuadPart;
}

bool CreateFolderWithParents(const std::string& path) {
    if (path.empty() || FolderExists(path)) return !path.empty();
    const std::string parent = ContainingFolder(path);
    // Parents are made first, by recursion; the comparison with `path` ends it where a path is its
    // own parent.
    if (!parent.empty() && parent != path && !FolderExists(parent) && !CreateFolderWithParents(parent)) return false;
    // The second test accepts a folder that another process made in the meantime.
    return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE || FolderExists(path);
}

bool CanCreateFilesIn(const std::string& folder) {
    const std::string separator = EndsWithChar(folder, '\\') ? "" : "\\";
    const std::string probe = folder + separator + "VexiVideo write test " + std::to_string(::GetCurrentProcessId()) + ".tmp";
    // CREATE_NEW never opens an existing file, and closing the handle deletes the probe.
    const UniqueHandle file(::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file || ::GetLastError() == ERROR_FILE_EXISTS;
}
