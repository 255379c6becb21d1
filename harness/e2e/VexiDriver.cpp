// Harness only: drives the running program's windows from the end-to-end and
// screenshot scripts, as a user would with the mouse and keyboard. Controls are
// named by their ids in resources/resource.h (harness/ids.sh gives them to the scripts).
//   vexi_driver wait-main <seconds>           until the main window is shown
//   vexi_driver click <id>                    presses a button of the main window (a disabled one does not react)
//   vexi_driver click-timed <id>              presses it and prints the milliseconds its handling took
//   vexi_driver enabled <id>                  prints 1 or 0
//   vexi_driver text <id>                     prints the control's text
//   vexi_driver count                         prints the number of rows of the file list
//   vexi_driver add <path>                    Add, types the path into the file dialog, Open (the path as
//                                             given, in UTF-16: names the code page cannot hold too)
//   vexi_driver choose <path>                 types the path into the open file dialog, Open
//   vexi_driver drop <path>...                drops the files on the main window, as the shell does
//                                             (WM_DROPFILES with the paths in the program's memory)
//   vexi_driver add-folder <path> [<seconds>] Add folder, selects the folder in the browser, OK; with
//                                             seconds, then until a message box shows asks the main
//                                             window every 20 ms and prints "asked <n> slowest <ms>
//                                             progress <text of the listing's progress, if it showed>";
//                                             exit 1 when the window did not answer within a minute
//   vexi_driver checked <id>                  prints 1 when the check box is checked, else 0
//   vexi_driver answers <ms>                  prints 1 when the main window answers a message within ms, else 0
//   vexi_driver cell <row> <column>           prints the text of a cell of the file list
//   vexi_driver marked <row>                  prints 1 when the row is marked as converting (drop-highlighted), else 0
//   vexi_driver cell-utf8 <row> <column>      the same in UTF-8, whatever the code page (a name it cannot hold comes whole)
//   vexi_driver watch <log> <seconds> [id]    presses button id (if given), then, once a run has
//                                             begun, until Start is enabled again logs every new
//                                             text of the file and encoding boxes ("1014<TAB>text")
//                                             and of the window's caption ("caption<TAB>text"),
//                                             and a second longer for what the last reads bring
//   vexi_driver caption                       prints the main window's caption
//   vexi_driver wait-text <id> <seconds> <text>
//                                             until the text of control id (the caption for id 0)
//                                             begins with text; prints the text it has then, and
//                                             exits 1 when it did not within the seconds
//   vexi_driver message <seconds>             waits for a message box of the program, prints its
//                                             text and presses its OK
//   vexi_driver answer <seconds> <id>         the same, pressing button id (IDYES 6, IDNO 7)
//   vexi_driver existing <seconds> <id>       waits for the question about existing outputs, prints
//                                             the complete outputs it lists, then a line "incomplete:"
//                                             and the incomplete ones, and presses button id
//   vexi_driver rect <id>                     prints the screen rectangle of the main window (id 0)
//                                             or of one of its controls: left top right bottom
//   vexi_driver dialog-text <holding> <id>    prints the text of control id of the program's other
//                                             dialog that holds control <holding> ("" when none is shown)
//   vexi_driver dialog-click <holding> <id>   presses button id of that dialog
//   vexi_driver has-window <class>            prints 1 when a window of that class is shown, else 0
//   vexi_driver close-window <class>          asks every shown window of that class to close
//   vexi_driver main-windows                  prints the handle of every shown main window, one a line
//   vexi_driver close-main                    asks the main window to close (its close box)
//   vexi_driver message-text                  prints the text of the message box the program shows ("" when none)
//   vexi_driver message-ok                    presses the message box's OK
//   vexi_driver key <id> <vk> [ctrl]          types key vk (decimal) into control id of the main
//                                             window, which gets the focus first; with Ctrl held
//   vexi_driver set-text <id> <text>          sets the text of control id of the main window
//   vexi_driver dialog-set-text <holding> <id> <text>
//   vexi_driver dialog-key <holding> <id> <vk>
//                                             the same in the program's other dialog that holds control <holding>
//   vexi_driver file-times <path>             prints a file's creation and last-write time as the
//                                             system gives them (file times); exit 1 when unreadable
// With several copies of the program running, VEXI_DRIVER_WINDOW (a handle
// that main-windows printed) says which main window the commands act on.
// Exit code 0 on success, 1 when a window or control was not found in time.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "harness/driver/FileChoice.h"
#include "harness/driver/ProgramWindows.h"
#include "harness/driver/RemoteMemory.h"
#include "harness/driver/Waiting.h"
#include "resources/resource.h"

namespace {

constexpr DWORD kWatchPollMs = 20;
constexpr DWORD kWaitPollMs = 50;
// After the controls come back the readers may still be showing the last file's lines.
constexpr double kWatchTailMs = 1000;
constexpr double kDialogCloseMs = 20000;

// Presses `button` (0: none), then logs every new text of the file and
// encoding boxes until a run that has begun ends (Start enabled again); false
// after `seconds`. The boxes are read before the press, so a text the run
// shows at once is never taken for what was there before.
bool Watch(HWND main, const char* logPath, int seconds, int button) {
    std::ofstream log(logPath, std::ios::binary);
    std::string lastFile = ItemText(main, IDC_FILEINFO);
    std::string lastStatus = ItemText(main, IDC_ENCODEINFO);
    std::string lastCaption = TextOf(main);
    if (button != 0) PressButton(main, button);
    bool seenRunning = false;
    double endedAt = 0;
    return WaitUntil([&] {
        const std::string file = ItemText(main, IDC_FILEINFO);
        const std::string status = ItemText(main, IDC_ENCODEINFO);
        const std::string caption = TextOf(main);
        if (file != lastFile) log << IDC_FILEINFO << '\t' << file << '\n' << std::flush;
        if (status != lastStatus) log << IDC_ENCODEINFO << '\t' << status << '\n' << std::flush;
        if (caption != lastCaption) log << "caption\t" << caption << '\n' << std::flush;
        lastFile = file;
        lastStatus = status;
        lastCaption = caption;
        const bool running = RunIsOn(main);
        if (running) seenRunning = true;
        if (seenRunning && !running && endedAt == 0) endedAt = NowMs();
        return endedAt != 0 && NowMs() - endedAt >= kWatchTailMs;
    }, seconds * 1000.0, kWatchPollMs);
}

// Waits for a message box of the program, prints its text and presses `button`.
bool AnswerMessage(HWND main, int seconds, int button = IDOK) {
    std::string text;
    HWND box = nullptr;
    // A box just made may not show its text yet; the program shows none without one.
    if (!WaitUntil([&] { return (box = FindMessageBox(main, text)) != nullptr && !text.empty(); }, seconds * 1000.0,
                   kWaitPollMs)) {
        return false;
    }
    std::printf("%s\n", text.c_str());
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return WaitUntil([&] { return !::IsWindow(box); }, kDialogCloseMs, kWaitPollMs);
}

// Waits for the question about existing outputs, prints the outputs it lists and presses `answer`.
bool AnswerExistingOutputs(HWND main, int seconds, int answer) {
    HWND question = nullptr;
    if (!WaitUntil([&] { return (question = FindProgramDialog(main, IDC_OVERWRITE_ALL)) != nullptr; },
                   seconds * 1000.0, kWaitPollMs)) {
        return false;
    }
    std::printf("%s\nincomplete:\n%s\n", ItemText(question, IDC_EXISTING_LIST).c_str(),
                ItemText(question, IDC_INCOMPLETE_LIST).c_str());
    PressButton(question, answer);
    return WaitUntil([&] { return !::IsWindow(question); }, kDialogCloseMs, kWaitPollMs);
}

// Until the program shows a message box, asks the main window every 20 ms
// whether it answers, and notes the listing's progress when it shows.
int WatchListing(HWND main, int seconds) {
    // Long enough for any busy moment of a loaded machine: only a hung window stays silent.
    constexpr UINT kAnswerTimeoutMs = 60000;
    int asked = 0;
    double slowest = 0;
    bool hung = false;
    std::string progress, text;
    const bool shown = WaitUntil([&] {
        const double before = NowMs();
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerTimeoutMs, &answer)) hung = true;
        slowest = std::max(slowest, NowMs() - before);
        ++asked;
        if (HWND listing = FindProgramDialog(main, IDC_LISTING_COUNT)) progress = ItemText(listing, IDC_LISTING_COUNT);
        return hung || FindMessageBox(main, text) != nullptr;
    }, seconds * 1000.0, 20);
    std::printf("asked %d slowest %.0f progress %s\n", asked, slowest, progress.c_str());
    return shown && !hung ? 0 : 1;
}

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

std::string HandleText(HWND window) {
    return std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
}

// The main window the commands act on: the one VEXI_DRIVER_WINDOW names, else the one shown.
HWND ChosenMainWindow() {
    const char* chosen = std::getenv("VEXI_DRIVER_WINDOW");
    if (chosen == nullptr) return FindMainWindow();
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(chosen, nullptr, 10)));
    return ::IsWindow(window) ? window : nullptr;
}

int Print(const std::string& text) {
    std::printf("%s\n", text.c_str());
    return 0;
}

int PrintUtf8(const std::wstring& text) {
    std::string utf8(text.size() * 4 + 1, '\0');
    utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr));
    return Print(utf8);
}

// Argument `index` as it was given, in UTF-16 (the ANSI argv holds only what the code page can).
std::wstring WideArgument(int index) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring argument = arguments != nullptr && index < count ? arguments[index] : L"";
    ::LocalFree(arguments);
    return argument;
}

// The shell's drop: a DROPFILES block with the paths after it, in the
// program's memory, sent (not posted) so that it stays there until handled.
bool DropFiles(HWND main, int firstArgument) {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::wstring paths;
    for (int i = firstArgument; arguments != nullptr && i < count; ++i) paths += std::wstring(arguments[i]) + L'\0';
    ::LocalFree(arguments);
    paths += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(paths.data()), paths.size() * sizeof(wchar_t));
    RemoteMemory remote;
    if (!remote.Allocate(main, block.size()) || !remote.Write(block.data(), block.size())) return false;
    ::SendMessageW(main, WM_DROPFILES, reinterpret_cast<WPARAM>(remote.Address()), 0);
    return true;
}

// "<creation> <last write>" in 100 ns since 1601, as a Windows program reads them.
int PrintFileTimes(const std::wstring& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    FILETIME created;
    FILETIME written;
    const BOOL read = ::GetFileTime(file, &created, nullptr, &written);
    ::CloseHandle(file);
    if (!read) return 1;
    const auto ticks = [](const FILETIME& time) {
        return std::to_string((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    return Print(ticks(created) + " " + ticks(written));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    const char* argument = argc > 2 ? argv[2] : "";
    const int id = std::atoi(argument);
    if (command == "wait-main") {
        return WaitUntil([] { return ChosenMainWindow() != nullptr; }, id * 1000.0, kWaitPollMs) ? 0 : 1;
    }
    if (command == "file-times") return PrintFileTimes(WideArgument(2));
    if (command == "main-windows") {
        for (HWND window : ShownMainWindows()) Print(HandleText(window));
        return 0;
    }
    if (command == "has-window" || command == "close-window") {
        ClassSearch search{argument, command == "close-window", 0};
        ::EnumWindows(VisitWindowOfClass, reinterpret_cast<LPARAM>(&search));
        if (!search.close) std::printf("%d\n", search.found > 0 ? 1 : 0);
        return 0;
    }
    HWND main = ChosenMainWindow();
    if (main == nullptr) return 1;
    if (command == "click") {
        PressButton(main, id);
        return 0;
    }
    if (command == "click-timed") {
        const double before = NowMs();
        PressButtonAndWait(main, id);
        return Print(std::to_string(static_cast<long>(NowMs() - before)));
    }
    if (command == "enabled") return Print(IsItemEnabled(main, id) ? "1" : "0");
    if (command == "text") return Print(ItemText(main, id));
    if (command == "count") return Print(std::to_string(FileListRows(main)));
    if (command == "add") return AddFile(main, WideArgument(2)) ? 0 : 1;
    if (command == "choose") return ChooseFile(main, argument) ? 0 : 1;
    if (command == "drop") return DropFiles(main, 2) ? 0 : 1;
    if (command == "add-folder") {
        wchar_t folder[MAX_PATH] = L"";
        ::MultiByteToWideChar(CP_ACP, 0, argument, -1, folder, MAX_PATH);
        if (!AddFolder(main, folder)) return 1;
        return argc > 3 ? WatchListing(main, std::atoi(argv[3])) : 0;
    }
    if (command == "checked") {
        return Print(::SendMessageA(::GetDlgItem(main, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
    }
    if (command == "answers") {
        DWORD_PTR answer = 0;
        const bool answered = ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, id, &answer) != 0;
        return Print(answered ? "1" : "0");
    }
    if (command == "watch" && argc > 3) {
        return Watch(main, argument, std::atoi(argv[3]), argc > 4 ? std::atoi(argv[4]) : 0) ? 0 : 1;
    }
    if (command == "cell" && argc > 3) return Print(FileListCell(main, id, std::atoi(argv[3])));
    if (command == "cell-utf8" && argc > 3) return PrintUtf8(FileListCellWide(main, id, std::atoi(argv[3])));
    if (command == "caption") return Print(TextOf(main));
    if (command == "marked") {
        const LRESULT state = ::SendMessageA(::GetDlgItem(main, IDC_FILELIST), LVM_GETITEMSTATE, id, LVIS_DROPHILITED);
        return Print((state & LVIS_DROPHILITED) != 0 ? "1" : "0");
    }
    if (command == "wait-text" && argc > 4) {
        const std::string wanted = argv[4];
        std::string text;
        const bool seen = WaitUntil([&] {
            text = id == 0 ? TextOf(main) : ItemText(main, id);
            return text.compare(0, wanted.size(), wanted) == 0;
        }, std::atoi(argv[3]) * 1000.0, kWaitPollMs);
        Print(text);
        return seen ? 0 : 1;
    }
    if (command == "message") return AnswerMessage(main, id) ? 0 : 1;
    if (command == "answer" && argc > 3) return AnswerMessage(main, id, std::atoi(argv[3])) ? 0 : 1;
    if (command == "existing" && argc > 3) return AnswerExistingOutputs(main, id, std::atoi(argv[3])) ? 0 : 1;
    if (command == "rect") {
        RECT rect{};
        ::GetWindowRect(id == 0 ? main : ::GetDlgItem(main, id), &rect);
        std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
        return 0;
    }
    if (command == "close-main") {
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "message-text" || command == "message-ok") {
        std::string text;
        HWND box = FindMessageBox(main, text);
        if (command == "message-text") return Print(text);
        if (box == nullptr) return 1;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (command == "key" && argc > 3) {
        TypeKey(main, id, static_cast<WORD>(std::atoi(argv[3])), argc > 4 && std::strcmp(argv[4], "ctrl") == 0);
        return 0;
    }
    if (command == "set-text" && argc > 3) {
        SetItemText(main, id, argv[3]);
        return 0;
    }
    if ((command == "dialog-set-text" || command == "dialog-key") && argc > 4) {
        HWND dialog = FindProgramDialog(main, id);
        if (dialog == nullptr) return 1;
        if (command == "dialog-set-text") {
            SetItemText(dialog, std::atoi(argv[3]), argv[4]);
        } else {
            TypeKey(dialog, std::atoi(argv[3]), static_cast<WORD>(std::atoi(argv[4])));
        }
        return 0;
    }
    if ((command == "dialog-text" || command == "dialog-click") && argc > 3) {
        HWND dialog = FindProgramDialog(main, id);
        if (command == "dialog-text") return Print(dialog != nullptr ? ItemText(dialog, std::atoi(argv[3])) : "");
        if (dialog == nullptr) return 1;
        PressButton(dialog, std::atoi(argv[3]));
        return 0;
    }
    return 2;
}
