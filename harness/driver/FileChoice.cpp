#include "harness/driver/FileChoice.h"

#include <shlobj.h>

#include "base/Handles.h"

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

// Selects `folder` in the browser as its own callback would: the path is
// written into the program's memory, where the browser reads it.
bool SelectInBrowser(HWND browser, const std::wstring& folder) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(browser, &processId);
    const UniqueHandle process(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return false;
    const SIZE_T size = (folder.size() + 1) * sizeof(wchar_t);
    void* remote = ::VirtualAllocEx(process.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    if (remote == nullptr) return false;
    const bool written = ::WriteProcessMemory(process.get(), remote, folder.c_str(), size, nullptr) != FALSE;
    if (written) ::SendMessageW(browser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote));
    ::VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return written;
}

// Presses Add folder and selects `folder` in the browser; the browser, or null.
HWND OpenBrowserAt(HWND mainWindow, const std::wstring& folder) {
    PressButton(mainWindow, IDC_ADD_FOLDER);
    HWND browser = nullptr;
    if (!WaitUntil([&] { return (browser = FindProgramDialog(mainWindow, kFolderTree)) != nullptr; },
                   kDialogTimeoutMs, kDialogPollMs) ||
        !SelectInBrowser(browser, folder)) {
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

bool AddFile(HWND mainWindow, const std::wstring& path) {
    const int rowsBefore = FileListRows(mainWindow);
    PressButton(mainWindow, IDC_ADD);
    HWND dialog = WaitForFileDialog(mainWindow);
    if (dialog == nullptr) return false;
    TypeAndOpen(dialog, path);
    return WaitForRows(mainWindow, rowsBefore + 1, kOneRowTimeoutMs);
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
