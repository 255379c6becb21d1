#include "base/KeptFile.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "base/FileIdentity.h"
#include "base/Handles.h"
#include "base/PathParts.h"
#include "base/ProgramDirectory.h"

namespace {

constexpr char kUserFolderName[] = "VexiVideo";

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// A reader holding the file for a moment (a virus scanner, a backup, another
// window reading its list) makes the move over it fail; the move is tried
// again for up to a second rather than the change being lost.
constexpr int kMoveTries = 20;
constexpr DWORD kMoveRetryMs = 50;

bool MoveOverHeldFile(const char* from, const char* to) {
    for (int tried = 1;; ++tried) {
        if (::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || tried == kMoveTries) return false;
        ::Sleep(kMoveRetryMs);
    }
}

// The program folder's name among the kept files.
std::string FolderKey(const std::string& folder) { return IdentityKey(IdentifyFile(folder + "\\")); }

}  // namespace

// Asked of the shell once: the folder does not move while the program runs,
// and each answer costs a walk through the user's shell folders (at start-up
// the kept lists' places ask a dozen times).
std::string UserDataFolder() {
    static const std::string folder = [] {
        char appData[MAX_PATH] = "";
        if (FAILED(::SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData)) ||
            appData[0] == '\0') {
            return std::string();
        }
        return std::string(appData) + "\\" + kUserFolderName;
    }();
    return folder;
}

std::string KeptFilePathFor(const std::string& folder, const std::string& extension) {
    const std::string userFolder = UserDataFolder();
    if (userFolder.empty()) return userFolder;
    if (!::CreateDirectoryA(userFolder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return std::string();
    }
    return userFolder + "\\" + FolderKey(folder) + extension;
}

std::string KeptFilePath(const std::string& extension) { return KeptFilePathFor(GetProgramFolder(), extension); }

bool ReplaceFileWhole(const std::string& path, const std::string& bytes) {
    std::string folder = ContainingFolder(path);
    if (folder.empty()) folder = ".";
    char temporary[MAX_PATH] = "";
    if (::GetTempFileNameA(folder.c_str(), "vxk", 0, temporary) == 0) return false;
    bool written = false;
    {
        const UniqueHandle file(::CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
        written = file && WriteAll(file.get(), bytes) && ::FlushFileBuffers(file.get());
    }
    if (written && MoveOverHeldFile(temporary, path.c_str())) return true;
    ::DeleteFileA(temporary);
    return false;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t largest) {
    bytes.clear();
    const UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > largest) {
        return false;
    }
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD read = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        if (!::ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr) || read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return done == static_cast<std::size_t>(size.QuadPart);
}
