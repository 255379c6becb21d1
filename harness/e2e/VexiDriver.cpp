// Harness only: drives the running program's windows from the end-to-end and
// screenshot scripts, as a user would with the mouse and keyboard. Controls are
// named by their ids in resources/resource.h (harness/ids.sh gives them to the scripts).
//   vexi_driver wait-main <seconds>           until the main window is shown
//   vexi_driver click <id>                    presses a button of the main window (a disabled one does not
//                                             react), until the program has handled it or opened a dialog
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
//   vexi_driver wait <seconds> <test> <value> <command> [args...]
//                                             until the answer of the command (without its last
//                                             newlines) passes the test: is, not (equal to the value
//                                             or not), has, starts (with it), matches (a regular
//                                             expression); prints that answer, or the last one and
//                                             exits 1 (saying on stderr what it waited for)
//   vexi_driver wait-message <seconds> <text> until the program shows a message box whose text
//                                             holds text, pressing OK in any other box it shows
//                                             (the summary of a run that ends meanwhile); prints
//                                             the text of the last box seen
//   vexi_driver new-main <seconds> [<handle>...]
//                                             until a main window that is not one of the handles is
//                                             shown; prints its handle
// With several copies of the program running, VEXI_DRIVER_WINDOW (a handle
// that main-windows printed) says which main window the commands act on.
// Exit code 0 on success, 1 when a window or control was not found in time.
// DriverMain.cpp runs one command or serves many.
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

#include "DriverCommand.h"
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
bool AnswerMessage(HWND main, int seconds, DriverAnswer& answer, int button = IDOK) {
    std::string text;
    HWND box = nullptr;
    // A box just made may not show its text yet; the program shows none without one.
    if (!WaitUntil([&] { return (box = FindMessageBox(main, text)) != nullptr && !text.empty(); }, seconds * 1000.0,
                   kWaitPollMs)) {
        return false;
    }
    answer.Line(text);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    return WaitUntil([&] { return !::IsWindow(box); }, kDialogCloseMs, kWaitPollMs);
}

// Waits for a message box holding `wanted`; other boxes are answered with OK.
bool WaitForMessageHolding(HWND main, int seconds, const std::string& wanted, DriverAnswer& answer) {
    std::string text;
    const bool seen = WaitUntil([&] {
        HWND box = FindMessageBox(main, text);
        if (box == nullptr || text.find(wanted) != std::string::npos) return box != nullptr;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return false;
    }, seconds * 1000.0, kWaitPollMs);
    answer.Line(text);
    return seen;
}

// Waits for the question about existing outputs, prints the outputs it lists and presses `answer`.
bool AnswerExistingOutputs(HWND main, int seconds, int button, DriverAnswer& answer) {
    HWND question = nullptr;
    if (!WaitUntil([&] { return (question = FindProgramDialog(main, IDC_OVERWRITE_ALL)) != nullptr; },
                   seconds * 1000.0, kWaitPollMs)) {
        return false;
    }
    answer.Line(ItemText(question, IDC_EXISTING_LIST));
    answer.Line("incomplete:");
    answer.Line(ItemText(question, IDC_INCOMPLETE_LIST));
    PressButton(question, button);
    return WaitUntil([&] { return !::IsWindow(question); }, kDialogCloseMs, kWaitPollMs);
}

// Until the program shows a message box, asks the main window every 20 ms
// whether it answers, and notes the listing's progress when it shows.
int WatchListing(HWND main, int seconds, DriverAnswer& answer) {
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
    answer.Line("asked " + std::to_string(asked) + " slowest " + std::to_string(static_cast<long>(slowest + 0.5)) +
                " progress " + progress);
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
HWND ChosenMainWindow(const std::string& chosen) {
    if (chosen.empty()) return FindMainWindow();
    HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::strtoull(chosen.c_str(), nullptr, 10)));
    return ::IsWindow(window) ? window : nullptr;
}

// The shell's drop: a DROPFILES block with the paths after it, in the
// program's memory, sent (not posted) so that it stays there until handled.
bool DropFiles(HWND main, const std::vector<std::wstring>& files) {
    std::wstring paths;
    for (const std::wstring& file : files) paths += file + L'\0';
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
int PrintFileTimes(const std::wstring& path, DriverAnswer& answer) {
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
    answer.Line(ticks(created) + " " + ticks(written));
    return 0;
}

}  // namespace

int Execute(const DriverRequest& request, DriverAnswer& answer) {
    const std::string command = request.Arg(0);
    const char* argument = request.Arg(1);
    const size_t count = request.args.size();
    const int id = std::atoi(argument);
    const auto print = [&answer](const std::string& text) {
        answer.Line(text);
        return 0;
    };
    if (command == "wait") return WaitForAnswer(request, answer);
    if (command == "new-main") return WaitForNewMainWindow(request, answer);
    if (command == "wait-main") {
        return WaitUntil([&] { return ChosenMainWindow(request.window) != nullptr; }, id * 1000.0, kWaitPollMs) ? 0 : 1;
    }
    if (command == "file-times") return PrintFileTimes(request.Wide(1), answer);
    if (command == "main-windows") {
        for (HWND window : ShownMainWindows()) print(HandleText(window));
        return 0;
    }
    if (command == "has-window" || command == "close-window") {
        ClassSearch search{argument, command == "close-window", 0};
        ::EnumWindows(VisitWindowOfClass, reinterpret_cast<LPARAM>(&search));
        if (!search.close) print(search.found > 0 ? "1" : "0");
        return 0;
    }
    HWND main = ChosenMainWindow(request.window);
    if (main == nullptr) return 1;
    if (command == "click") {
        PressButtonAndSettle(main, id);
        return 0;
    }
    if (command == "click-timed") {
        const double before = NowMs();
        PressButtonAndWait(main, id);
        return print(std::to_string(static_cast<long>(NowMs() - before)));
    }
    if (command == "enabled") return print(IsItemEnabled(main, id) ? "1" : "0");
    if (command == "text") return print(ItemText(main, id));
    if (command == "count") return print(std::to_string(FileListRows(main)));
    if (command == "add") return AddFile(main, request.Wide(1)) ? 0 : 1;
    if (command == "choose") return ChooseFile(main, argument) ? 0 : 1;
    if (command == "drop") return DropFiles(main, request.After(1).wide) ? 0 : 1;
    if (command == "add-folder") {
        if (!AddFolder(main, request.Wide(1))) return 1;
        return count > 2 ? WatchListing(main, std::atoi(request.Arg(2)), answer) : 0;
    }
    if (command == "checked") {
        return print(::SendMessageA(::GetDlgItem(main, id), BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
    }
    if (command == "answers") {
        DWORD_PTR result = 0;
        const bool answered = ::SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, id, &result) != 0;
        return print(answered ? "1" : "0");
    }
    if (command == "watch" && count > 2) {
        return Watch(main, argument, std::atoi(request.Arg(2)), count > 3 ? std::atoi(request.Arg(3)) : 0) ? 0 : 1;
    }
    if (command == "cell" && count > 2) return print(FileListCell(main, id, std::atoi(request.Arg(2))));
    if (command == "cell-utf8" && count > 2) {
        answer.LineWide(FileListCellWide(main, id, std::atoi(request.Arg(2))));
        return 0;
    }
    if (command == "caption") return print(TextOf(main));
    if (command == "marked") {
        const LRESULT state = ::SendMessageA(::GetDlgItem(main, IDC_FILELIST), LVM_GETITEMSTATE, id, LVIS_DROPHILITED);
        return print((state & LVIS_DROPHILITED) != 0 ? "1" : "0");
    }
    if (command == "wait-text" && count > 3) {
        const std::string wanted = request.Arg(3);
        std::string text;
        const bool seen = WaitUntil([&] {
            text = id == 0 ? TextOf(main) : ItemText(main, id);
            return text.compare(0, wanted.size(), wanted) == 0;
        }, std::atoi(request.Arg(2)) * 1000.0, kWaitPollMs);
        print(text);
        return seen ? 0 : 1;
    }
    if (command == "message") return AnswerMessage(main, id, answer) ? 0 : 1;
    if (command == "wait-message" && count > 2) {
        return WaitForMessageHolding(main, id, request.Arg(2), answer) ? 0 : 1;
    }
    if (command == "answer" && count > 2) return AnswerMessage(main, id, answer, std::atoi(request.Arg(2))) ? 0 : 1;
    if (command == "existing" && count > 2) {
        return AnswerExistingOutputs(main, id, std::atoi(request.Arg(2)), answer) ? 0 : 1;
    }
    if (command == "rect") {
        RECT rect{};
        ::GetWindowRect(id == 0 ? main : ::GetDlgItem(main, id), &rect);
        return print(std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) +
                     " " + std::to_string(rect.bottom));
    }
    if (command == "close-main") {
        ::PostMessageA(main, WM_CLOSE, 0, 0);
        return 0;
    }
    if (command == "message-text" || command == "message-ok") {
        std::string text;
        HWND box = FindMessageBox(main, text);
        if (command == "message-text") return print(text);
        if (box == nullptr) return 1;
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        return 0;
    }
    if (command == "key" && count > 2) {
        TypeKey(main, id, static_cast<WORD>(std::atoi(request.Arg(2))), std::strcmp(request.Arg(3), "ctrl") == 0);
        return 0;
    }
    if (command == "set-text" && count > 2) {
        SetItemText(main, id, request.Arg(2));
        return 0;
    }
    if ((command == "dialog-set-text" || command == "dialog-key") && count > 3) {
        HWND dialog = FindProgramDialog(main, id);
        if (dialog == nullptr) return 1;
        if (command == "dialog-set-text") {
            SetItemText(dialog, std::atoi(request.Arg(2)), request.Arg(3));
        } else {
            TypeKey(dialog, std::atoi(request.Arg(2)), static_cast<WORD>(std::atoi(request.Arg(3))));
        }
        return 0;
    }
    if ((command == "dialog-text" || command == "dialog-click") && count > 2) {
        HWND dialog = FindProgramDialog(main, id);
        if (command == "dialog-text") return print(dialog != nullptr ? ItemText(dialog, std::atoi(request.Arg(2))) : "");
        if (dialog == nullptr) return 1;
        PressButtonAndSettle(dialog, std::atoi(request.Arg(2)));
        return 0;
    }
    return 2;
}
