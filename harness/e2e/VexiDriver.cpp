// Harness only: drives the running program's main window from the end-to-end
// scripts, as a user would with the mouse and keyboard.
//   vexi_driver wait-main <seconds>           until the main window exists
//   vexi_driver click <id>                    presses a button (a disabled one does not react)
//   vexi_driver click-timed <id>              presses it and prints the milliseconds its handling took
//   vexi_driver enabled <id>                  prints 1 or 0
//   vexi_driver text <id>                     prints the control's text
//   vexi_driver count                         prints the number of rows of the file list
//   vexi_driver add <path>                    Add, types the path into the file dialog, OK
//   vexi_driver choose <path>                 types the path into the open file dialog, OK
//   vexi_driver watch <log> <seconds> [id]    presses button id (if given), then, once a run has
//                                             begun, until Start is enabled again logs every new
//                                             text of the file and encoding boxes ("1014<TAB>text")
//   vexi_driver countdown-text                prints the countdown's number ("" when none is shown)
//   vexi_driver countdown-cancel              presses the countdown's Cancel
//   vexi_driver has-window <class>            prints 1 when a window of that class is shown, else 0
//   vexi_driver close-window <class>          asks every shown window of that class to close
//   vexi_driver main-windows                  prints the handle of every shown main window, one a line
//   vexi_driver close-main                    asks the main window to close (its close box)
//   vexi_driver message-text                  prints the text of the message box the program shows ("" when none)
//   vexi_driver message-ok                    presses the message box's OK
// With several copies of the program running, VEXI_DRIVER_WINDOW (a handle
// that main-windows printed) says which main window the commands act on.
// Exit code 0 on success, 1 when a window or control was not found in time.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr char kMainCaption[] = "Vexi Video Engine";
constexpr int kFileList = 1000, kAdd = 1001, kFileBox = 1014, kEncodeBox = 1016, kStart = 1018;
constexpr int kCountdownCancel = 1091, kCountdownSeconds = 1088;
// The file name box of the open file dialog: a combo box (new style) or an edit (old style).
constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;

HWND MainWindow() {
    if (const char* chosen = std::getenv("VEXI_DRIVER_WINDOW")) {
        HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(chosen, nullptr, 10)));
        return ::IsWindow(window) ? window : nullptr;
    }
    return ::FindWindowA(nullptr, kMainCaption);
}

BOOL CALLBACK PrintMainWindow(HWND window, LPARAM) {
    char caption[64] = "";
    ::GetWindowTextA(window, caption, sizeof caption);
    if (::IsWindowVisible(window) && std::strcmp(caption, kMainCaption) == 0) {
        std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    }
    return TRUE;
}

std::string Text(HWND window) {
    // WM_GETTEXT crosses into the program's process; the system copies the text back.
    char buffer[4096] = "";
    ::SendMessageA(window, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

template <class Found>
HWND WaitFor(Found find, int milliseconds) {
    for (int waited = 0; waited <= milliseconds; waited += 50) {
        if (HWND window = find()) return window;
        ::Sleep(50);
    }
    return nullptr;
}

struct DialogSearch {
    DWORD process;
    int controlId;   // a child the dialog must have
    HWND exclude;
    HWND found;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (owner == search->process && window != search->exclude && ::IsWindowVisible(window) &&
        std::strcmp(className, "#32770") == 0 && ::GetDlgItem(window, search->controlId) != nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A visible dialog of the program's process other than the main window that holds `controlId`.
HWND FindProgramDialog(int controlId) {
    HWND main = MainWindow();
    if (main == nullptr) return nullptr;
    DialogSearch search{0, controlId, main, nullptr};
    ::GetWindowThreadProcessId(main, &search.process);
    ::EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A message box: a dialog of nothing but static texts and buttons.
struct MessageBoxSearch {
    DWORD process;
    HWND found;
    std::string text;
};

BOOL CALLBACK CollectStatics(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(param);
    char className[32] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Static") == 0) {
        search->text += Text(child);
    } else if (_stricmp(className, "Button") != 0) {
        search->text.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (owner != search->process || !::IsWindowVisible(window) || std::strcmp(className, "#32770") != 0 ||
        ::GetWindow(window, GW_OWNER) == nullptr) {
        return TRUE;
    }
    search->text.clear();
    ::EnumChildWindows(window, CollectStatics, param);
    if (search->text.empty()) return TRUE;
    search->found = window;
    return FALSE;
}

MessageBoxSearch FindProgramMessageBox() {
    MessageBoxSearch search{0, nullptr, {}};
    if (HWND main = MainWindow()) {
        ::GetWindowThreadProcessId(main, &search.process);
        ::EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
    }
    if (search.found == nullptr) search.text.clear();
    return search;
}

HWND FileNameBox(HWND dialog) {
    HWND box = ::GetDlgItem(dialog, kFileNameCombo);
    return box != nullptr ? box : ::GetDlgItem(dialog, kFileNameEdit);
}

HWND FindFileDialog() {
    HWND dialog = FindProgramDialog(IDOK);
    return dialog != nullptr && FileNameBox(dialog) != nullptr ? dialog : nullptr;
}

// Types the path into the open file dialog and presses its OK.
int Choose(const char* path) {
    HWND dialog = WaitFor(FindFileDialog, 20000);
    if (dialog == nullptr) return 1;
    ::SendMessageA(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitFor([&] { return ::IsWindow(dialog) ? nullptr : MainWindow(); }, 20000) ? 0 : 1;
}

int Count() {
    return static_cast<int>(::SendMessageA(::GetDlgItem(MainWindow(), kFileList), LVM_GETITEMCOUNT, 0, 0));
}

int Add(const char* path) {
    const int before = Count();
    ::PostMessageA(::GetDlgItem(MainWindow(), kAdd), BM_CLICK, 0, 0);
    if (Choose(path) != 0) return 1;
    return WaitFor([&] { return Count() > before ? MainWindow() : nullptr; }, 20000) ? 0 : 1;
}

int Watch(const char* logPath, int seconds, int button) {
    std::ofstream log(logPath, std::ios::binary);
    HWND main = MainWindow();
    HWND start = ::GetDlgItem(main, kStart);
    if (button != 0) ::PostMessageA(::GetDlgItem(main, button), BM_CLICK, 0, 0);
    std::string lastFile = Text(::GetDlgItem(main, kFileBox));
    std::string lastStatus = Text(::GetDlgItem(main, kEncodeBox));
    const DWORD begin = ::GetTickCount();
    bool seenRunning = !::IsWindowEnabled(start);
    while (::GetTickCount() - begin < static_cast<DWORD>(seconds) * 1000) {
        const std::string file = Text(::GetDlgItem(main, kFileBox));
        const std::string status = Text(::GetDlgItem(main, kEncodeBox));
        if (file != lastFile) log << kFileBox << '\t' << file << '\n' << std::flush;
        if (status != lastStatus) log << kEncodeBox << '\t' << status << '\n' << std::flush;
        lastFile = file;
        lastStatus = status;
        const bool running = !::IsWindowEnabled(start);
        if (running) seenRunning = true;
        if (seenRunning && !running) return 0;
        ::Sleep(20);
    }
    return 1;
}

}  // namespace

struct ClassSearch {
    const char* className;
    bool close;
    int found;
};

BOOL CALLBACK VisitWindowOfClass(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    char className[64] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (::IsWindowVisible(window) && std::strcmp(className, search->className) == 0) {
        ++search->found;
        if (search->close) ::PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    const char* argument = argc > 2 ? argv[2] : "";
    if (command == "wait-main") return WaitFor(MainWindow, std::atoi(argument) * 1000) ? 0 : 1;
    if (command == "main-windows") {
        ::EnumWindows(PrintMainWindow, 0);
        return 0;
    }
    if (command == "has-window" || command == "close-window") {
        ClassSearch search{argument, command == "close-window", 0};
        ::EnumWindows(VisitWindowOfClass, reinterpret_cast<LPARAM>(&search));
        if (!search.close) std::printf("%d\n", search.found > 0 ? 1 : 0);
        return 0;
    }
    HWND main = MainWindow();
    if (main == nullptr) return 1;
    if (command == "click") {
        ::PostMessageA(::GetDlgItem(main, std::atoi(argument)), BM_CLICK, 0, 0);
        return 0;
    }
    if (command == "click-timed") {
        const DWORD before = ::GetTickCount();
        ::SendMessageA(::GetDlgItem(main, std::atoi(argument)), BM_CLICK, 0, 0);
        std::printf("%lu\n", ::GetTickCount() - before);
        return 0;
    }
    if (command == "enabled") {
        std::printf("%d\n", ::IsWindowEnabled(::GetDlgItem(main, std::atoi(argument))) ? 1 : 0);
        return 0;
    }
    if (command == "text") {
        std::printf("%s\n", Text(::GetDlgItem(main, std::atoi(argument))).c_str());
        return 0;
    }
    if (command == "count") {
        std::printf("%d\n", Count());
        return 0;
    }
    if (command == "add") return Add(argument);
    if (command == "choose") return Choose(argument);
    if (command == "watch" && argc > 3) return Watch(argument, std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 0);
    if (command == "close-main") {
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "message-text") {
        std::printf("%s\n", FindProgramMessageBox().text.c_str());
        return 0;
    }
    if (command == "message-ok") {
        const MessageBoxSearch box = FindProgramMessageBox();
        if (box.found == nullptr) return 1;
        ::PostMessageA(box.found, WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (command == "countdown-text") {
        HWND countdown = FindProgramDialog(kCountdownCancel);
        std::printf("%s\n", countdown ? Text(::GetDlgItem(countdown, kCountdownSeconds)).c_str() : "");
        return 0;
    }
    if (command == "countdown-cancel") {
        HWND countdown = FindProgramDialog(kCountdownCancel);
        if (countdown == nullptr) return 1;
        ::PostMessageA(::GetDlgItem(countdown, kCountdownCancel), BM_CLICK, 0, 0);
        return 0;
    }
    return 2;
}
