#include "bench/win/Program.h"

#include <vector>

#include "bench/win/Clock.h"

namespace {

constexpr DWORD kCloseWaitMs = 15000;

struct DialogSearch {
    DWORD id;
    HWND exclude;
    HWND found;
};

BOOL CALLBACK MatchShownDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    if (window == search->exclude || !::IsWindowVisible(window)) return TRUE;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->id) return TRUE;
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770") return TRUE;
    search->found = window;
    return FALSE;
}

std::string FolderOf(const std::string& path) {
    const std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

CProgram::~CProgram() {
    if (process_ && !HasEnded()) ::TerminateProcess(process_.get(), 1);
}

bool CProgram::Launch(const std::string& exePath) {
    std::vector<char> commandLine(exePath.begin(), exePath.end());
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
    if (::WaitForSingleObject(process_.get(), kCloseWaitMs) != WAIT_OBJECT_0) ::TerminateProcess(process_.get(), 1);
    process_.reset();
}

HWND FindShownDialog(DWORD id, HWND exclude) {
    DialogSearch search{id, exclude, nullptr};
    ::EnumWindows(MatchShownDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ClickButton(HWND dialog, int id) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

bool IsItemEnabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

void SetItemTextOf(HWND dialog, int id, const std::string& text) {
    ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}
