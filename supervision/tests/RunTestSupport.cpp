/*
 * Gives the run tests a window, a folder, processes and lookups to work with. A run reports to the
 * window by messages, which are handled on the test's own thread, so nothing reaches TestRunWindow
 * until the test pumps, usually through PumpUntil. Scripts written into a TestFolder call copies
 * of the fake encoder placed there, and the process helpers then find those copies by path or
 * name.
 */
#include "supervision/tests/RunTestSupport.h"

#include <tlhelp32.h>

#include "base/PathParts.h"
#include "resources/resource.h"
#include "supervision/EncoderRunState.h"
#include "supervision/RunMessages.h"

// The condition is asked before the time, so one that already holds succeeds even with 0
// milliseconds. The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to
// 0x10 it gives 32.
bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > milliseconds) return false;
        MSG message;
        // No window is named, so messages of every window of this thread are handled. The wait
        // below ends after 10 ms at the latest, because `done` may turn true without a message.
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

namespace {

// The folder of the test program, not the current directory, which may be another one.
std::string ModuleFolder() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return ContainingFolder(path);
}

}  // namespace

namespace {

constexpr char kWindowClass[] = "VexiTestRunWindow";
constexpr UINT_PTR kFollowTimer = 1;

}  // namespace

TestRunWindow::TestRunWindow(WorkerStarter startWorker) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly once it is registered
    // Created without WS_VISIBLE, so it stays hidden. It must exist before the run, which is given
    // its handle.
    window_ = ::CreateWindowA(kWindowClass, "", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                              ::GetModuleHandleA(nullptr), nullptr);
    ::SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetTimer(window_, kFollowTimer, 1000, nullptr);
    run_ = EncoderRun(window_, startWorker);
}

TestRunWindow::~TestRunWindow() { ::DestroyWindow(window_); }

LRESULT CALLBACK TestRunWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestRunWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages sent during CreateWindowA arrive before the constructor has stored the object's
    // pointer.
    if (self == nullptr) return ::DefWindowProcA(window, message, wParam, lParam);
    switch (message) {
        case WM_TIMER:
            if (wParam != kFollowTimer) break;
            self->run_.FollowPauseRequest();
            return 0;
        case kRunChangedMessage:
            self->run_.FollowPauseRequest();
            return 0;
        case kRunEndedMessage:
            // The flag is set after the wait, so a test that pumps until EndTold() goes on with
            // the workers already waited for.
            self->run_.WaitForWorkers();
            self->endTold_ = true;
            return 0;
        default:
            break;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

RunStart TestRunWindow::Start(const std::vector<std::string>& scripts, std::shared_ptr<BatchMonitor> batch) {
    const RunStart result = run_.Start(scripts, std::move(batch));
    // A start that is refused leaves the flag as the earlier run set it.
    if (result == RunStart::Started) endTold_ = false;
    return result;
}

// The zero timeout makes this a question, not a wait.
bool ThreadEnded(const UniqueHandle& thread) {
    return !thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
}

// Without a state it is false: a run never started does not count as over. The process may end
// before the threads that read its output, so those of each lane are asked too.
bool RunOver(const EncoderRun& run) {
    const std::shared_ptr<EncoderRunState>& state = run.State();
    if (!state || IsProcessRunning(*state) || !ThreadEnded(state->exitWatcherThread) ||
        !ThreadEnded(state->processWatchThread)) {
        return false;
    }
    for (const RunLane& lane : state->lanes) {
        if (!ThreadEnded(lane.outputReaderThread) || !ThreadEnded(lane.errorDrainThread)) return false;
    }
    return true;
}

TestFolder::TestFolder(const std::string& name) {
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so none is added. The process id keeps test
    // programs running side by side out of each other's folders.
    path_ = std::string(temp) + name + "." + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(path_.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // This also passes over "." and "..". A real subfolder would stay, and the folder with
            // it, since RemoveDirectoryA takes only an empty one.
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
    // Opened without sharing; the handle closes on return, before the caller can hand the path to
    // an interpreter.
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

// In folder C:\t, encoder C:\t\e.exe with input a.avi and 500 gives: "C:\t\e.exe" -noodml "a.avi"
// -o "C:\t\out.avi" 500. The quotes keep paths with spaces whole.
std::string TestFolder::EncoderLine(const std::string& encoder, const std::string& input, int milliseconds) const {
    return "\"" + encoder + "\" -noodml \"" + input + "\" -o \"" + path_ + "\\out.avi\" " +
           std::to_string(milliseconds) + "\r\n";
}

Decoy::Decoy(const std::string& path) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    std::string commandLine = "\"" + path + "\" 60000";
    PROCESS_INFORMATION created{};
    ::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                     &startup, &created);
    process_.reset(created.hProcess);
    // Held just to be closed here; the process handle is the one that is kept.
    UniqueHandle thread(created.hThread);
}

// TerminateProcess does not wait for the end, and a running program's file cannot be deleted.
// Declare a Decoy after the TestFolder holding its program, so that it is destroyed first.
Decoy::~Decoy() {
    ::TerminateProcess(process_.get(), 0);
    ::WaitForSingleObject(process_.get(), 5000);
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
    // Process32First fails unless the size is set beforehand.
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Process32First(snapshot.get(), &entry); more; more = ::Process32Next(snapshot.get(), &entry)) {
        // A process that cannot be opened, such as one that ended after the snapshot, is not
        // counted. The full path is compared, so a program of the same name in another folder does
        // not count either.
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

// Knows the countdown by its cancel control, not by its title, and passes over windows of other
// processes. Returning TRUE keeps the enumeration going, so the last match would win.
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
