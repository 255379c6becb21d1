#include <windows.h>

#include <vector>

#include "base/FileIdentity.h"
#include "base/Handles.h"
#include "base/PathParts.h"

namespace {

// The id of the file `file` opened; none when there is none.
std::optional<FileId> IdOfHandle(const UniqueHandle& file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file || !::GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
    FileId id;
    id.volume = information.dwVolumeSerialNumber;
    id.index = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return id;
}

// Opened for no access at all, shared every way, so a file in use still answers.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The id of an existing file or folder; none when it cannot be opened.
std::optional<FileId> IdOf(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return IdOfHandle(UniqueHandle(
        ::CreateFileA(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}

std::string FullPathOf(const std::string& path) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetFullPathNameA(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
        if (length == 0) return path;
        if (length < buffer.size()) return std::string(buffer.data(), length);
        buffer.resize(length + 1);
    }
}

}  // namespace

FileIdentity IdentifyFile(const std::string& path) {
    const std::string fullPath = FullPathOf(path);
    FileIdentity identity = IdentifyByText(fullPath);
    identity.file = IdOf(fullPath);
    const std::string folder = FolderOf(fullPath);
    if (!folder.empty()) identity.folder = IdOf(folder);
    return identity;
}

std::optional<FileId> FileIdOf(const std::wstring& path) {
    if (path.empty()) return std::nullopt;
    return IdOfHandle(UniqueHandle(
        ::CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)));
}
