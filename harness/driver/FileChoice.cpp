#include "harness/driver/FileChoice.h"

#include "harness/driver/BrowserTree.h"
#include "harness/driver/ProgramWindows.h"
#include "harness/driver/Waiting.h"
#include "resources/resource.h"

namespace {

constexpr double kDialogTimeoutMs = 30000;
constexpr double kFolderChangeMs = 3000;
constexpr double kOneRowTimeoutMs = 60000;
constexpr double kRowsTimeoutMs = 600000;
constexpr DWORD kDialogPollMs = 10;
// The file name box of the open-file dialog: a combo box in the explorer
// style, an edit box in the old style.
constexpr int kFileNameCombo = 0x47c;
constexpr int kFileNameEdit = 0x480;
// The folder browser's tree of folders.
constexpr int kFolderTree = 0x3741;

HWND FileNameBox(HWND dialog) {
    HWND box = ::GetDlgItem(dialog, kFileNameCombo);
    return box != nullptr ? box : ::GetDlgItem(dialog, kFileNameEdit);
}

HWND WaitForFileDialog(HWND mainWindow) {
    HWND dialog = nullptr;
    WaitUntil([&] {
        dialog = FindProgramDialog(mainWindow, kFileNameCombo);
        if (dialog == nullptr) dialog = FindProgramDialog(mainWindow, kFileNameEdit);
        return dialog != nullptr;
    }, kDialogTimeoutMs, kDialogPollMs);
    return dialog;
}

void PressOpen(HWND dialog) {
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

// Types into the file name box and presses Open.
void TypeAndOpen(HWND dialog, const std::string& text) {
    ::SendMessageA(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PressOpen(dialog);
}
void TypeAndOpen(HWND dialog, const std::wstring& text) {
    ::SendMessageW(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    PressOpen(dialog);
}

// The first query may return while the dialog is still closing; ask until the rows are in.
bool WaitForRows(HWND mainWindow, int rows, double timeoutMs) {
    return WaitUntil([&] { return FileListRows(mainWindow) >= rows; }, timeoutMs);
}

std::wstring WideItemText(HWND dialog, int id) {
    wchar_t text[MAX_PATH] = L"";
    ::SendMessageW(::GetDlgItem(dialog, id), WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(text));
    return text;
}

// Selects `folder` in the browser. The browser shows while it may still be
// selecting the start folder the program gave it (the output folder), and
// would take a selection made meanwhile only to end on its own; so that one is
// waited for first (for a while: the browser may not find it, see below). The
// browser's own selection by a path (BFFM_SETSELECTION) matches each folder
// of the path against the tree's items as they were listed, the time of the
// folder's last change included, and misses a folder that changed since (a
// file made in it, another test's folder made beside it); so the tree is
// walked by names, as a user clicks.
bool SelectInBrowser(HWND mainWindow, HWND browser, const std::wstring& folder) {
    HWND tree = ::GetDlgItem(browser, kFolderTree);
    const std::wstring start = WideItemText(mainWindow, IDC_OUTPATH);
    if (!start.empty()) WaitForStartSelection(tree, start);
    return SelectByNames(tree, folder) && ShowsSelected(tree, folder);
}

// Presses Add folder and selects `folder` in the browser; the browser, or null.
HWND OpenBrowserAt(HWND mainWindow, const std::wstring& folder) {
    PressButton(mainWindow, IDC_ADD_FOLDER);
    HWND browser = nullptr;
    if (!WaitUntil([&] { return (browser = FindProgramDialog(mainWindow, kFolderTree)) != nullptr; },
                   kDialogTimeoutMs, kDialogPollMs) ||
        !SelectInBrowser(mainWindow, browser, folder)) {
        return nullptr;
    }
    return browser;
}

}  // namespace

bool AddFolder(HWND mainWindow, const std::wstring& folder) {
    HWND browser = OpenBrowserAt(mainWindow, folder);
    if (browser == nullptr) return false;
    PressButton(browser, IDOK);
    return WaitUntil([&] { return !::IsWindow(browser); }, kDialogTimeoutMs, kDialogPollMs);
}

double AddFolderTimed(HWND mainWindow, const std::wstring& folder, int rows) {
    const int rowsBefore = FileListRows(mainWindow);
    HWND browser = OpenBrowserAt(mainWindow, folder);
    if (browser == nullptr) return -1;
    const double pressed = NowMs();
    PressButton(browser, IDOK);
    if (!WaitForRows(mainWindow, rowsBefore + rows, kRowsTimeoutMs)) return -1;
    return NowMs() - pressed;
}

// Returns once the program has handled the press of Add whole: the new row
// may be seen before the program has marked it (waiting for a following run).
bool AddFile(HWND mainWindow, const std::wstring& path) {
    const int rowsBefore = FileListRows(mainWindow);
    const ULONG_PTR press = PressButtonNoted(mainWindow, IDC_ADD);
    HWND dialog = WaitForFileDialog(mainWindow);
    if (press == 0 || dialog == nullptr) return false;
    TypeAndOpen(dialog, path);
    return WaitForRows(mainWindow, rowsBefore + 1, kOneRowTimeoutMs) &&
           WaitUntil([&] { return PressWasHandled(press); }, kOneRowTimeoutMs);
}

double AddFilesInFolder(HWND mainWindow, const std::string& folder, const std::vector<std::string>& names) {
    const int rowsBefore = FileListRows(mainWindow);
    PressButton(mainWindow, IDC_ADD);
    HWND dialog = WaitForFileDialog(mainWindow);
    if (dialog == nullptr) return -1;

    // Into the folder first: the dialog takes several names only as names of
    // its current folder. It empties the box once there (not always when it
    // already was there).
    TypeAndOpen(dialog, folder);
    WaitUntil([&] { return TextOf(FileNameBox(dialog)).empty(); }, kFolderChangeMs);

    std::string typed;
    for (const std::string& name : names) typed += "\"" + name + "\" ";
    TypeAndOpen(dialog, typed);
    const double opened = NowMs();
    if (!WaitForRows(mainWindow, rowsBefore + static_cast<int>(names.size()), kRowsTimeoutMs)) return -1;
    return NowMs() - opened;
}

bool ChooseFile(HWND mainWindow, const std::string& path) {
    HWND dialog = WaitForFileDialog(mainWindow);
    if (dialog == nullptr) return false;
    TypeAndOpen(dialog, path);
    return WaitUntil([&] { return !::IsWindow(dialog); }, kDialogTimeoutMs, kDialogPollMs);
}
