#include "bench/win/MainWindow.h"

#include <commctrl.h>

#include <fstream>

#include "bench/win/Clock.h"

namespace {

constexpr double kDialogTimeoutMs = 30000;
constexpr double kFolderChangeMs = 3000;
constexpr UINT kRowsTimeoutMs = 600000;
// The file name box of the open-file dialog: a combo box in the explorer
// style, an edit box in the old style.
constexpr int kFileNameCombo = 0x47c;
constexpr int kFileNameEdit = 0x480;

HWND FileNameBox(HWND dialog) {
    HWND box = ::GetDlgItem(dialog, kFileNameCombo);
    return box != nullptr ? box : ::GetDlgItem(dialog, kFileNameEdit);
}

std::string TextOf(HWND window) {
    char text[1024] = "";
    ::SendMessageA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void TypeAndOpen(HWND dialog, const std::string& text) {
    ::SendMessageA(FileNameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ClickButton(dialog, IDOK);
}

}  // namespace

int FileListRows(HWND mainWindow) {
    DWORD_PTR rows = 0;
    if (!::SendMessageTimeoutA(::GetDlgItem(mainWindow, vexi_ids::kFileList), LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL,
                               kRowsTimeoutMs, &rows)) {
        return -1;
    }
    return static_cast<int>(rows);
}

double AddFilesThroughDialog(const CProgram& program, HWND mainWindow, const std::string& folder,
                             const std::vector<std::string>& names) {
    const int rowsBefore = FileListRows(mainWindow);
    ClickButton(mainWindow, vexi_ids::kAdd);
    HWND dialog = program.WaitForDialog(mainWindow, kDialogTimeoutMs);
    if (dialog == nullptr || FileNameBox(dialog) == nullptr) return -1;

    // Into the folder first: the dialog takes several names only as names of
    // its current folder. It empties the box once there (not always when it
    // already was there).
    TypeAndOpen(dialog, folder);
    WaitUntil([&] { return TextOf(FileNameBox(dialog)).empty(); }, kFolderChangeMs);

    std::string typed;
    for (const std::string& name : names) typed += "\"" + name + "\" ";
    TypeAndOpen(dialog, typed);
    const double opened = NowMs();
    const int expected = rowsBefore + static_cast<int>(names.size());
    // The first query may return while the dialog is still closing; ask until the rows are in.
    if (!WaitUntil([&] { return FileListRows(mainWindow) >= expected; }, kRowsTimeoutMs)) return -1;
    return NowMs() - opened;
}

std::vector<std::string> ReadNames(const std::string& listFile) {
    std::vector<std::string> names;
    std::ifstream list(listFile);
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) names.push_back(line);
    }
    return names;
}
