/*
 * Controls the life of one launched process. Launch stores the handle and id that WaitForDialog
 * and HasEnded rely on, so it has to come first. Close is the orderly end; the destructor
 * terminates whatever is still running when a caller returns early.
 */
#include "bench/win/Program.h"

#include <vector>

#include "harness/driver/ProgramWindows.h"
#include "harness/driver/Waiting.h"
#include "media/KeptListPlace.h"

namespace {

constexpr DWORD kCloseWaitMs = 15000;

// A path without a slash gives ".", the current folder.
std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// A program starts each figure with an empty list: the one it kept from an
// earlier launch would change what is measured.
void ForgetKeptLists(const std::string& folder) {
    for (int place = 0; place < kKeptListPlaces; ++place) ::DeleteFileA(KeptListPathFor(folder, place).c_str());
}

}  // namespace

CProgram::~CProgram() {
    if (process_ && !HasEnded()) ::TerminateProcess(process_.get(), 1);
}

bool CProgram::Launch(const std::string& exePath) {
    ForgetKeptLists(FolderOf(exePath));
    std::vector<char> commandLine(exePath.begin(), exePath.end());
    // The quotes keep a path with spaces together as the program's first argument.
    commandLine.insert(commandLine.begin(), '"');
    commandLine.push_back('"');
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    const std::string folder = FolderOf(exePath);
    if (!::CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &info)) {
        return false;
    }
    ::CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    id_ = info.dwProcessId;
    return true;
}

HWND CProgram::WaitForDialog(HWND exclude, double timeoutMs) const {
    HWND found = nullptr;
    // An ended process stops the wait at once, so null can come back well before the time-out.
    WaitUntil([&] {
        found = FindShownDialog(id_, exclude);
        return found != nullptr || HasEnded();
    }, timeoutMs);
    return found;
}

bool CProgram::HasEnded() const { return ::WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0; }

void CProgram::Close(HWND mainWindow) {
    if (!process_) return;
    if (mainWindow != nullptr) ::PostMessageA(mainWindow, WM_CLOSE, 0, 0);
    // With no window to post to, this still waits the full 15 seconds before terminating.
    if (::WaitForSingleObject(process_.get(), kCloseWaitMs) != WAIT_OBJECT_0) ::TerminateProcess(process_.get(), 1);
    // Dropping the handle leaves the destructor, or a second Close, nothing to do.
    process_.reset();
}
