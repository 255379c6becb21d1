// Harness only: drives the running program's main window from the end-to-end
// scripts, as a user would with the mouse and keyboard.
//   vexi_driver wait-main <seconds>           until the main window exists
//   vexi_driver click <id>                    presses a button (a disabled one does not react)
//   vexi_driver click-timed <id>              presses it and prints the milliseconds its handling took
//   vexi_driver enabled <id>                  prints 1 or 0
//   vexi_driver text <id>                     prints the control's text
//   vexi_driver count                         prints the number of rows of the file list
//   vexi_driver cell <row> <column>           prints the text of a cell of the file list
//   vexi_driver add <path>                    Add, types the path into the file dialog, OK
//   vexi_driver choose <path>                 types the path into the open file dialog, OK
//   vexi_driver watch <log> <seconds> [id]    presses button id (if given), then, once a run has
//                                             begun, until Start is enabled again logs every new
//                                             text of the file and encoding boxes ("1014<TAB>text")
//                                             and of the window's caption ("caption<TAB>text"),
//                                             and a second longer for what the last reads bring
//   vexi_driver caption                       prints the main window's caption
//   vexi_driver message <seconds>             waits for a message box of the program, prints its
//                                             text and presses its OK
//   vexi_driver existing <seconds> <id>       waits for the question about existing outputs, prints
//                                             the outputs it lists and presses button id
//   vexi_driver rect <id>                     prints the screen rectangle of the main window (id 0)
//                                             or of one of its controls: left top right bottom
//   vexi_driver countdown-text                prints the countdown's number ("" when none is shown)
//   vexi_driver countdown-cancel              presses the countdown's Cancel
//   vexi_driver has-window <class>            prints 1 when a window of that class is shown, else 0
//   vexi_driver close-window <class>          asks every shown window of that class to close
// Exit code 0 on success, 1 when a window or control was not found in time.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr int kFileList = 1000, kAdd = 1001, kFileBox = 1014, kEncodeBox = 1016, kStart = 1018, kStop = 1019;
constexpr int kCountdownCancel = 1091, kCountdownSeconds = 1088;
// The file name box of the open file dialog: a combo box (new style) or an edit (old style).
constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;

// The question about existing outputs: its list of outputs and its overwrite button.
constexpr int kExistingList = 1107, kOverwriteAll = 1108;
// The text of a message box: 0xFFFF on Windows, 100 under Wine.
constexpr int kMessageTexts[] = {0xFFFF, 100};

bool IsDialog(HWND window) {
    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, "#32770") == 0;
}

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
    // Found by its controls: the caption shows a run's progress, and a language file may change it.
    if (::IsWindowVisible(window) && IsDialog(window) && ::GetDlgItem(window, kFileList) != nullptr &&
        ::GetDlgItem(window, kStart) != nullptr && ::GetDlgItem(window, kStop) != nullptr) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

HWND MainWindow() {
    HWND found = nullptr;
    ::EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&found));
    return found;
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
    if (owner == search->process && window != search->exclude && ::IsWindowVisible(window) && IsDialog(window) &&
        ::GetDlgItem(window, search->controlId) != nullptr) {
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

// A cell of the list in the program's process: the list view reads and writes
// its item through pointers, so they must point into that process.
std::string Cell(int row, int column) {
    HWND list = ::GetDlgItem(MainWindow(), kFileList);
    DWORD processId = 0;
    ::GetWindowThreadProcessId(list, &processId);
    HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) return "";
    constexpr SIZE_T kTextSize = 512;
    char* remote = static_cast<char*>(
        ::VirtualAllocEx(process, nullptr, sizeof(LVITEMA) + kTextSize, MEM_COMMIT, PAGE_READWRITE));
    std::string text;
    if (remote != nullptr) {
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = remote + sizeof(LVITEMA);
        item.cchTextMax = kTextSize;
        char buffer[kTextSize] = "";
        if (::WriteProcessMemory(process, remote, &item, sizeof item, nullptr) &&
            ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote)) >= 0 &&
            ::ReadProcessMemory(process, item.pszText, buffer, kTextSize - 1, nullptr)) {
            text = buffer;
        }
        ::VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
    return text;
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
    std::string lastCaption = Text(main);
    const DWORD begin = ::GetTickCount();
    bool seenRunning = !::IsWindowEnabled(start);
    DWORD endedAt = 0;
    while (::GetTickCount() - begin < static_cast<DWORD>(seconds) * 1000) {
        const std::string file = Text(::GetDlgItem(main, kFileBox));
        const std::string status = Text(::GetDlgItem(main, kEncodeBox));
        if (file != lastFile) log << kFileBox << '\t' << file << '\n' << std::flush;
        if (status != lastStatus) log << kEncodeBox << '\t' << status << '\n' << std::flush;
        const std::string caption = Text(main);
        if (caption != lastCaption) log << "caption\t" << caption << '\n' << std::flush;
        lastFile = file;
        lastStatus = status;
        lastCaption = caption;
        const bool running = !::IsWindowEnabled(start);
        if (running) seenRunning = true;
        // The controls come back as the interpreter ends; the readers may still
        // be showing the last file's lines.
        if (seenRunning && !running && endedAt == 0) endedAt = ::GetTickCount();
        if (endedAt != 0 && ::GetTickCount() - endedAt >= 1000) return 0;
        ::Sleep(20);
    }
    return 1;
}

HWND FindMessageBox() {
    for (int id : kMessageTexts) {
        if (HWND box = FindProgramDialog(id)) return box;
    }
    return nullptr;
}

// Prints the message box's text and presses its OK.
int Message(int seconds) {
    HWND box = WaitFor(FindMessageBox, seconds * 1000);
    if (box == nullptr) return 1;
    for (int id : kMessageTexts) {
        if (HWND text = ::GetDlgItem(box, id)) std::printf("%s\n", Text(text).c_str());
    }
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return WaitFor([&] { return ::IsWindow(box) ? nullptr : MainWindow(); }, 20000) ? 0 : 1;
}

// Prints the outputs the question lists and presses button `answer`.
int AnswerExisting(int seconds, int answer) {
    HWND question = WaitFor([] { return FindProgramDialog(kOverwriteAll); }, seconds * 1000);
    if (question == nullptr) return 1;
    std::printf("%s\n", Text(::GetDlgItem(question, kExistingList)).c_str());
    ::PostMessageA(question, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return WaitFor([&] { return ::IsWindow(question) ? nullptr : MainWindow(); }, 20000) ? 0 : 1;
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
    if (command == "cell" && argc > 3) {
        std::printf("%s\n", Cell(std::atoi(argument), std::atoi(argv[3])).c_str());
        return 0;
    }
    if (command == "caption") {
        std::printf("%s\n", Text(main).c_str());
        return 0;
    }
    if (command == "message") return Message(std::atoi(argument));
    if (command == "existing" && argc > 3) return AnswerExisting(std::atoi(argument), std::atoi(argv[3]));
    if (command == "rect") {
        const int id = std::atoi(argument);
        RECT rect{};
        ::GetWindowRect(id == 0 ? main : ::GetDlgItem(main, id), &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    if (command == "choose") return Choose(argument);
    if (command == "watch" && argc > 3) return Watch(argument, std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 0);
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
