#include "shell/RunControls.h"

#include "resources/resource.h"
#include "settings/VexiSettings.h"

namespace {

// Switched off during a run and on after it, in this order.
constexpr int kRunControls[] = {IDC_ADD,     IDC_DELETE,   IDC_CLEAR,  IDC_START,   IDC_CLOSE,    IDC_OUTPATH,
                                IDC_SAVEFLAG, IDC_BROWSE, IDC_SETTING, IDC_FILELIST, IDC_ADD_FOLDER, IDC_ADD_SUBFOLDERS};
// Free mode only: player mode leaves them as the template has them, disabled.
constexpr int kFreeModeControls[] = {IDC_HELP_BUTTON, IDC_GENERATE, IDC_RUNSCRIPT};

void EnableRunControls(HWND mainWindow, BOOL enable) {
    for (int id : kRunControls) ::EnableWindow(::GetDlgItem(mainWindow, id), enable);
    if (IsPlayerMode()) return;
    for (int id : kFreeModeControls) ::EnableWindow(::GetDlgItem(mainWindow, id), enable);
}

}  // namespace

void EnableControlsAfterRun(HWND mainWindow) { EnableRunControls(mainWindow, TRUE); }

void DisableControlsDuringRun(HWND mainWindow) { EnableRunControls(mainWindow, FALSE); }

void TakeAdditionsDuringRun(HWND mainWindow) {
    for (int id : {IDC_ADD, IDC_ADD_FOLDER}) ::EnableWindow(::GetDlgItem(mainWindow, id), TRUE);
}
