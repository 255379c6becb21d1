#include "shell/tests/RunTestSupport.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <vector>

#include "base/Handles.h"
#include "base/PathParts.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "shell/RunControls.h"
#include "shell/VexiShutDownDlg.h"
#include "supervision/RunMessages.h"

bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > milliseconds) return false;
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

namespace {

std::string ModuleFolder() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return ContainingFolder(path);
}

}  // namespace

TestMainWindow::TestMainWindow(WorkerStarter startWorker) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    window_ = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VEXIVIDEO_DIALOG), nullptr,
                                   WindowProc, reinterpret_cast<LPARAM>(this));
    run_ = EncoderRun(window_, startWorker);
}

INT_PTR CALLBACK TestMainWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrA(window, DWLP_USER, lParam);
        return TRUE;
    }
    auto* self = reinterpret_cast<TestMainWindow*>(::GetWindowLongPtrA(window, DWLP_USER));
    if (self == nullptr) return FALSE;
    switch (message) {
        case WM_TIMER:
            if (wParam != CRunDisplay::kTimerId) return FALSE;
            self->run_.FollowPauseRequest();
            self->display_.Show();
            return TRUE;
        case kRunChangedMessage:
            self->run_.FollowPauseRequest();
            self->display_.Show();
            return TRUE;
        case kRunEndedMessage:
            EnableControlsAfterRun(window);
            self->run_.WaitForWorkers();
            self->display_.Show();
            self->display_.End(false);
            return TRUE;
        case kCountdownEndedMessage:
            ++self->countdownEnds_;
            EndShutDownOffer(window, wParam, lParam);
            return TRUE;
        default:
            return FALSE;
    }
}

RunStart TestMainWindow::Start(const std::vector<std::string>& scripts, std::shared_ptr<BatchMonitor> batch) {
    DisableControlsDuringRun(window_);
    const RunStart result = run_.Start(scripts, std::move(batch));
    if (result != RunStart::Started) {
        EnableControlsAfterRun(window_);
    } else {
        display_.BeginOwnRun(window_, run_.Status());
    }
    return result;
}

void TestMainWindow::Stopped() {
    EnableControlsAfterRun(window_);
    display_.End(false);
}

TestMainWindow::~TestMainWindow() { ::DestroyWindow(window_); }

std::string TestMainWindow::Text(int id) const { return WindowText(::GetDlgItem(window_, id)); }

bool TestMainWindow::IsEnabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(window_, id)) != FALSE; }

TestFolder::TestFolder(const std::string& name) {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + name + "." + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(path_.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                ::DeleteFileA((path_ + "\\" + found.cFileName).c_str());
            }
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(path_.c_str());
}

std::string TestFolder::WriteScript(const std::string& name, const std::string& lines) const {
    const std::string path = path_ + "\\" + name;
    UniqueHandle file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    ::WriteFile(file.get(), lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    return path;
}

std::string TestFolder::AddFakeEncoder(const std::string& name) const {
    const std::string path = path_ + "\\" + name;
    ::CopyFileA((ModuleFolder() + "\\fake_encoder.exe").c_str(), path.c_str(), FALSE);
    return path;
}

std::string ProcessName(DWORD processId) {
    UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    char image[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    if (!process || !::QueryFullProcessImageNameA(process.get(), 0, image, &size)) return "?";
    return FileNameOf(image);
}

int CountProcessesAt(const std::string& path) {
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        UniqueHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, entry.th32ProcessID));
        char image[MAX_PATH] = "";
        DWORD size = MAX_PATH;
        if (process && ::QueryFullProcessImageNameA(process.get(), 0, image, &size) &&
            ::lstrcmpiA(image, path.c_str()) == 0) {
            ++count;
        }
    }
    return count;
}

namespace {

BOOL CALLBACK RememberCountdown(HWND window, LPARAM found) {
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == ::GetCurrentProcessId() && ::IsWindowVisible(window) &&
        ::GetDlgItem(window, IDC_SHUTDOWN_CANCEL) != nullptr) {
        *reinterpret_cast<HWND*>(found) = window;
    }
    return TRUE;
}

}  // namespace

HWND FindCountdownWindow() {
    HWND found = nullptr;
    ::EnumWindows(RememberCountdown, reinterpret_cast<LPARAM>(&found));
    return found;
}
