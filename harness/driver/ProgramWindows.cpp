/*
 * Finds the program's windows from another process and works their controls through window
 * messages. Each lookup runs EnumWindows with a callback that gets a struct through its LPARAM: a
 * search stops at its first match by returning FALSE, a count or collection returns TRUE to the
 * end. Presses are posted, sent and waited for, or sent with a number that is reported back. The
 * numbered kind shares g_lastPressHandled, which changes only while this thread takes its
 * messages, so one thread must both press and ask.
 */
#include "harness/driver/ProgramWindows.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "harness/driver/RemoteMemory.h"
#include "harness/driver/Waiting.h"
#include "resources/resource.h"

namespace {

// An Add of a thousand files, each probed, keeps the window busy for minutes.
constexpr UINT kRowsTimeoutMs = 600000;
// A press whose handling takes longer than this is left to go on by itself.
constexpr double kSettleTimeoutMs = 10000;

// A shown dialog box (of `process`, unless that is 0).
bool IsShownDialog(HWND window, DWORD process) {
    if (!::IsWindowVisible(window)) return false;
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (process != 0 && owner != process) return false;
    // A longer class name is cut to 15 characters, which still cannot equal the six of "#32770",
    // the class of Windows dialog boxes. If the call fails, the buffer stays empty and nothing
    // matches.
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    return std::strcmp(className, "#32770") == 0;
}

struct DialogSearch {
    DWORD process;
    HWND exclude;
    int holding;
    HWND found;
};

BOOL CALLBACK MatchShownDialog(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<DialogSearch*>(data);
    if (window == search->exclude || !IsShownDialog(window, search->process)) return TRUE;
    // GetDlgItem looks at direct children only, so a control nested deeper does not count.
    if (search->holding != 0 && ::GetDlgItem(window, search->holding) == nullptr) return TRUE;
    search->found = window;
    return FALSE;
}

struct DialogCount {
    DWORD process;
    int shown;
};

BOOL CALLBACK CountShownDialog(HWND window, LPARAM data) {
    auto* count = reinterpret_cast<DialogCount*>(data);
    if (IsShownDialog(window, count->process)) ++count->shown;
    return TRUE;
}

int ShownDialogsOf(DWORD process) {
    DialogCount count{process, 0};
    ::EnumWindows(CountShownDialog, reinterpret_cast<LPARAM>(&count));
    return count.shown;
}

// The last press the program reported handled (SendMessageCallback), by number:
// a report may come after the driver has stopped waiting for it.
ULONG_PTR g_lastPressHandled = 0;

VOID CALLBACK NoteHandled(HWND, UINT, ULONG_PTR press, LRESULT) {
    // The highest number stays: a report of press 2 that comes after that of press 3 leaves 3 in
    // place.
    g_lastPressHandled = std::max(g_lastPressHandled, press);
}

struct MainWindows {
    std::vector<HWND> found;
};

BOOL CALLBACK CollectMainWindow(HWND window, LPARAM data) {
    char className[16] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (::IsWindowVisible(window) && std::strcmp(className, "#32770") == 0 &&
        ::GetDlgItem(window, IDC_SAVEFLAG) != nullptr) {
        reinterpret_cast<MainWindows*>(data)->found.push_back(window);
    }
    return TRUE;
}

struct MessageBoxSearch {
    DWORD process;
    HWND found;
    std::string text;
};

// Adds a static text's words; any other control but a button means no message box.
BOOL CALLBACK CollectMessageText(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(data);
    char className[16] = "";
    ::GetClassNameA(child, className, sizeof className);
    if (_stricmp(className, "Static") == 0) {
        search->text += TextOf(child);
    } else if (_stricmp(className, "Button") != 0) {
        // Empty text is how MatchMessageBox learns of the refusal, so words already gathered from
        // earlier statics must go too.
        search->text.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK MatchMessageBox(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(data);
    // An unowned dialog is passed over, whatever it holds.
    if (!IsShownDialog(window, search->process) || ::GetWindow(window, GW_OWNER) == nullptr) return TRUE;
    search->text.clear();
    ::EnumChildWindows(window, CollectMessageText, data);
    // Empty also when the dialog has buttons but no words, so such a dialog is not taken either.
    if (search->text.empty()) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

HWND FindShownDialog(DWORD process, HWND exclude, int holding) {
    DialogSearch search{process, exclude, holding, nullptr};
    ::EnumWindows(MatchShownDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindMainWindow(DWORD process) { return FindShownDialog(process, nullptr, IDC_SAVEFLAG); }

std::vector<HWND> ShownMainWindows() {
    MainWindows windows;
    ::EnumWindows(CollectMainWindow, reinterpret_cast<LPARAM>(&windows));
    return windows.found;
}

HWND FindMessageBox(HWND mainWindow, std::string& text) {
    MessageBoxSearch search{0, nullptr, {}};
    ::GetWindowThreadProcessId(mainWindow, &search.process);
    ::EnumWindows(MatchMessageBox, reinterpret_cast<LPARAM>(&search));
    text = search.found != nullptr ? search.text : std::string();
    return search.found;
}

HWND FindProgramDialog(HWND mainWindow, int holding) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(mainWindow, &process);
    // The main window is itself a dialog of this process, so without the exclusion it could be
    // found here.
    return FindShownDialog(process, mainWindow, holding);
}

void PressButton(HWND dialog, int id) { ::PostMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Not for a command that opens a modal dialog: the send would return only after that dialog has
// closed.
void PressButtonAndWait(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

ULONG_PTR PressButtonNoted(HWND dialog, int id) {
    static ULONG_PTR presses = 0;
    // Numbers start at 1, which leaves 0 free to mean "not sent" here and "none handled yet" in
    // g_lastPressHandled.
    const ULONG_PTR press = ++presses;
    return ::SendMessageCallbackA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0, NoteHandled, press) ? press : 0;
}

bool PressWasHandled(ULONG_PTR press) {
    // The report comes with this thread's messages.
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&message);
    // A later report answers for earlier presses too: once 3 is noted, presses 1 to 3 count as
    // handled.
    return g_lastPressHandled >= press;
}

void PressButtonAndSettle(HWND dialog, int id) {
    DWORD process = 0;
    ::GetWindowThreadProcessId(dialog, &process);
    // Counted before the press, or a dialog the press opens at once would be in both counts and go
    // unnoticed.
    const int dialogsBefore = ShownDialogsOf(process);
    const ULONG_PTR press = PressButtonNoted(dialog, id);
    if (press == 0) return;
    // Any change in the count ends the wait, so a press that closes a dialog does as well. Each
    // try also takes this thread's messages, without which the report would never arrive.
    WaitUntil([&] { return PressWasHandled(press) || ShownDialogsOf(process) != dialogsBefore; }, kSettleTimeoutMs, 5);
}

void TypeKey(HWND dialog, int id, WORD key, bool control) {
    HWND item = ::GetDlgItem(dialog, id);
    ::SetForegroundWindow(dialog);
    ::SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item), TRUE);
    auto input = [](WORD vk, DWORD flags) {
        INPUT one{};
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = vk;
        one.ki.dwFlags = flags;
        return one;
    };
    // SendInput goes to whatever has the keyboard focus, hence the foreground and focus steps
    // before it. With Ctrl there are four events, Ctrl down, key down, key up, Ctrl up, sent in
    // one call so that no other input falls between them.
    std::vector<INPUT> keys;
    if (control) keys.push_back(input(VK_CONTROL, 0));
    keys.push_back(input(key, 0));
    keys.push_back(input(key, KEYEVENTF_KEYUP));
    if (control) keys.push_back(input(VK_CONTROL, KEYEVENTF_KEYUP));
    ::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
    // Once the window has taken the keys.
    DWORD_PTR answer = 0;
    ::Sleep(200);
    ::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer);
}

bool IsItemEnabled(HWND dialog, int id) { return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE; }

std::string TextOf(HWND window) {
    // Holds up to 4095 characters and the closing null; longer text is cut. It starts empty, so an
    // unanswered message gives "".
    char text[4096] = "";
    ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

std::string ItemText(HWND dialog, int id) { return TextOf(::GetDlgItem(dialog, id)); }

void SetItemText(HWND dialog, int id, const std::string& text) {
    ::SendMessageA(::GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

bool RunIsOn(HWND mainWindow) { return !IsItemEnabled(mainWindow, IDC_START); }

int FileListRows(HWND mainWindow) {
    DWORD_PTR rows = 0;
    // An empty list answers 0, so -1 stands only for a failed or timed-out send.
    if (!::SendMessageTimeoutA(::GetDlgItem(mainWindow, IDC_FILELIST), LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL,
                               kRowsTimeoutMs, &rows)) {
        return -1;
    }
    return static_cast<int>(rows);
}

std::string FileListCell(HWND mainWindow, int row, int column) {
    LVITEMA item{};
    item.iSubItem = column;
    // The row travels as the message's wParam and the column in the item. The item is copied byte
    // for byte into the program, so both processes must lay out LVITEM alike, pointer size
    // included.
    return RemoteItemText<LVITEMA, char>(::GetDlgItem(mainWindow, IDC_FILELIST), LVM_GETITEMTEXTA, row, item);
}

std::wstring FileListCellWide(HWND mainWindow, int row, int column) {
    LVITEMW item{};
    item.iSubItem = column;
    // The message, not the send function, picks the text form, so LVITEMW, wchar_t and
    // LVM_GETITEMTEXTW must change together.
    return RemoteItemText<LVITEMW, wchar_t>(::GetDlgItem(mainWindow, IDC_FILELIST), LVM_GETITEMTEXTW, row, item);
}
