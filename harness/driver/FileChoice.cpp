#include "harness/driver/FileChoice.h"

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

// Types into the file name box and presses Open.
void TypeAndOpen(HWND dialog, const std::string& text) {
    ::SendMessageA(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}

// The first query may return while the dialog is still closing; ask until the rows are in.
bool WaitForRows(HWND mainWindow, int rows, double timeoutMs) {
    return WaitUntil([&] { return FileListRows(mainWindow) >= rows; }, timeoutMs);
}

}  // namespace

bool AddFile(HWND mainWindow, const std::string& path) {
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
