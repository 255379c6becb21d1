// The main window's handlers of files that come otherwise than through Add:
// Add folder, the command line, another copy of the program, the kept list.
#include "shell/VexiVideoDlg.h"

#include <utility>

#include "base/AnsiPath.h"
#include "base/LocalText.h"
#include "dialogkit/FolderBrowser.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/AddFolderChoice.h"
#include "shell/CommandLine.h"
#include "shell/FolderWindow.h"
#include "shell/GivenFilesMessages.h"
#include "shell/UserMessages.h"

namespace {

// While a dialog of the window is open, handed files wait; asked again this often.
constexpr UINT_PTR kGivenTimer = 0x4756;
constexpr UINT kGivenRetryMs = 500;

void Append(std::vector<std::wstring>& to, const std::vector<std::wstring>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

}  // namespace

void CVexiVideoDlg::SetStartupArguments(std::vector<std::wstring> arguments, FolderWindowLock* lock) {
    m_givenPaths = std::move(arguments);
    m_windowLock = lock;
}

void CVexiVideoDlg::StartFileList() {
    HWND window = GetSafeHwnd();
    m_startRefusals = m_fileList.RestoreKept();
    SetChecked(IDC_ADD_SUBFOLDERS, LoadSubfoldersChoice());
    MarkFolderWindow(window);
    if (m_windowLock != nullptr) m_windowLock->Release();
    StartFolderWatch();
    // Taken once the window is shown, with one message for all that could not be.
    ::PostMessageW(window, kTakeGivenMessage, 0, 0);
}

void CVexiVideoDlg::OnAddFolder() {
    const std::wstring start = AnsiToWide(g_tagVexiMainSetting.sMainOutPath);
    std::wstring folder;
    if (!ChooseFolder(GetSafeHwnd(), LoadLocalText(IDS_ADD_FOLDER_TITLE), start, folder)) return;
    const AddRefusals refusals = m_fileList.AddFolder(folder, IsChecked(IDC_ADD_SUBFOLDERS));
    NoteAddedRows();
    ShowAddRefusals(GetSafeHwnd(), refusals);
}

void CVexiVideoDlg::OnSubfoldersChoice() { SaveSubfoldersChoice(IsChecked(IDC_ADD_SUBFOLDERS)); }

bool CVexiVideoDlg::OnCopyData(WPARAM, LPARAM lParam, LRESULT& result) {
    std::vector<std::wstring> arguments;
    if (!ReadHandedArguments(lParam, arguments)) return false;
    // The sender waits for this answer: the files are taken after it.
    Append(m_givenPaths, arguments);
    ::PostMessageW(GetSafeHwnd(), kTakeGivenMessage, 0, 0);
    HWND window = GetSafeHwnd();
    if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
    ::SetForegroundWindow(window);
    result = TRUE;
    return true;
}

bool CVexiVideoDlg::OnTakeGiven(WPARAM, LPARAM, LRESULT&) {
    HWND window = GetSafeHwnd();
    // A dialog of this window is open (it disables the window): the files wait for it to close.
    if (!::IsWindowEnabled(window)) {
        ::SetTimer(window, kGivenTimer, kGivenRetryMs, nullptr);
        return true;
    }
    AddRefusals refusals = std::exchange(m_startRefusals, AddRefusals());
    std::vector<std::wstring> paths;
    for (std::wstring& path : std::exchange(m_givenPaths, {})) {
        // Options and the like are named, never acted on.
        (IsOptionArgument(path) || path.empty() ? refusals.notFiles : paths).push_back(std::move(path));
    }
    if (!paths.empty()) {
        const AddRefusals added = m_fileList.AddGiven(paths);
        Append(refusals.duringRun, added.duringRun);
        Append(refusals.notFiles, added.notFiles);
        Append(refusals.unreadableFolders, added.unreadableFolders);
        Append(refusals.noShortName, added.noShortName);
        Append(refusals.tooLong, added.tooLong);
        Append(refusals.listFull, added.listFull);
        NoteAddedRows();
    }
    ShowAddRefusals(window, refusals);
    return true;
}

bool CVexiVideoDlg::OnGivenTimer(WPARAM wParam, LPARAM, LRESULT& result) {
    if (wParam != kGivenTimer) return false;
    HWND window = GetSafeHwnd();
    if (::IsWindowEnabled(window)) {
        ::KillTimer(window, kGivenTimer);
        OnTakeGiven(0, 0, result);
    }
    return true;
}
