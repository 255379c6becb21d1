// The main window's watched folder: the watch the settings ask for, the files
// it finds taken into the list and converted by a run of their own once no
// run goes, and its state shown beside the output settings. Files found while
// a run goes wait here (never refused with a message) until it has ended.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileIdentity.h"
#include "base/KeptFile.h"
#include "base/LocalText.h"
#include "base/PathParts.h"
#include "base/TextTemplate.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/GivenFilesMessages.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/FolderRun.h"

namespace {

constexpr UINT_PTR kWatchTimer = 0x5754;
// While found files wait (a run, a dialog), they are tried again this often.
constexpr UINT kWatchWaitRetryMs = 1000;

bool IsSameFolder(const std::string& folder, const std::optional<FileId>& watchedId, const std::string& watchedPath) {
    const FileIdentity identity = IdentifyFile(folder);
    if (identity.file && watchedId) return *identity.file == *watchedId;
    return identity.fullPath == watchedPath;
}

// Outputs would land in the watched tree: the output folder is the watched
// folder or (subfolders watched) inside it; an empty one puts them beside
// their sources. By identity, so another spelling of the folder is caught too.
bool OutputsInsideWatch(const std::string& outputFolder, const std::wstring& watched, bool subfolders) {
    if (outputFolder.empty()) return true;
    const std::optional<FileId> watchedId = FileIdOf(watched);
    std::string watchedAnsi;
    ToExactAnsiPath(watched, watchedAnsi);
    const std::string watchedPath = IdentifyFile(watchedAnsi).fullPath;
    std::string folder = IdentifyFile(outputFolder).fullPath;
    for (;;) {
        if (IsSameFolder(folder, watchedId, watchedPath)) return true;
        if (!subfolders) return false;
        while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
        std::string parent = FolderOf(folder);
        if (parent.empty() || parent.size() >= folder.size() + 1) return false;
        folder = std::move(parent);
    }
}

bool Names(const std::vector<std::wstring>& paths, const std::wstring& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

bool Refused(const AddRefusals& refusals, const std::wstring& path) {
    return Names(refusals.noShortName, path) || Names(refusals.tooLong, path) || Names(refusals.listFull, path) ||
           Names(refusals.notFiles, path) || Names(refusals.duringRun, path);
}

}  // namespace

void CVexiVideoDlg::StartFolderWatch() {
    const std::wstring folder = AnsiToWide(g_tagVexiUserSetting.sNormWatchFolder);
    const bool subfolders = g_tagVexiUserSetting.iNormWatchSubfolders != 0;
    if (folder == m_folderWatch.Folder() && subfolders == m_folderWatch.Subfolders()) return ShowWatchState();
    m_folderWatch.Stop();
    m_watchWaiting.clear();
    m_watchOutputInside = false;
    if (!folder.empty()) {
        // One window of the program folder watches: two would take each file twice.
        if (!m_watchLock) {
            m_watchLock.reset(::CreateMutexA(nullptr, FALSE, FolderObjectName("Watch").c_str()));
            if (m_watchLock && ::GetLastError() == ERROR_ALREADY_EXISTS) m_watchLock.reset();
        }
        if (m_watchLock) {
            m_folderWatch.Start(GetSafeHwnd(), kWatchChangedMessage, folder, subfolders, KeptFilePath(".watch"));
        }
    }
    ShowWatchState();
}

void CVexiVideoDlg::ShowWatchState() {
    std::string text;
    const std::string folder = g_tagVexiUserSetting.sNormWatchFolder;
    switch (m_folderWatch.State()) {
        case WatchState::Off:
            break;
        case WatchState::Watching:
            text = m_watchOutputInside ? LoadLocalText(IDS_WATCH_STATE_OUTPUT_INSIDE)
                                       : FillTextTemplate(LoadLocalText(IDS_WATCH_STATE_WATCHING), {folder});
            break;
        case WatchState::Unreachable:
            text = FillTextTemplate(LoadLocalText(IDS_WATCH_STATE_UNREACHABLE), {folder});
            break;
    }
    if (ItemText(IDC_WATCH_STATE) != text) SetItemText(IDC_WATCH_STATE, text);
}

bool CVexiVideoDlg::OnWatchChanged(WPARAM, LPARAM, LRESULT&) {
    for (ReadyFile& file : m_folderWatch.TakeArrivals()) m_watchWaiting.push_back(std::move(file));
    ShowWatchState();
    TakeWatchedFiles();
    return true;
}

bool CVexiVideoDlg::OnWatchTimer(WPARAM wParam, LPARAM, LRESULT&) {
    if (wParam != kWatchTimer) return false;
    TakeWatchedFiles();
    return true;
}

void CVexiVideoDlg::TakeWatchedFiles() {
    HWND window = GetSafeHwnd();
    if (m_watchWaiting.empty()) {
        ::KillTimer(window, kWatchTimer);
        return;
    }
    ::SetTimer(window, kWatchTimer, kWatchWaitRetryMs, nullptr);
    // The window's own batch takes them as waiting rows; they wait while a dialog of the window is open (it
    // disables the window), or while a run goes that takes no files (another window's, a chosen script's).
    const bool joinsBatch = m_run.Batch() && m_batchCanFollow;
    if (!::IsWindowEnabled(window) || (!joinsBatch && (m_runDisplay.IsShowing() || IsFolderRunGoing()))) return;
    const bool inside = OutputsInsideWatch(ItemText(IDC_OUTPATH), m_folderWatch.Folder(), m_folderWatch.Subfolders());
    if (inside != m_watchOutputInside) {
        m_watchOutputInside = inside;
        ShowWatchState();
        if (inside) ShowMessage(IDS_WATCH_OUTPUT_INSIDE, g_tagVexiUserSetting.sNormWatchFolder, MB_ICONWARNING);
    }
    if (inside) return;  // tried again when the output folder has changed

    std::vector<ReadyFile> taking;
    std::vector<std::wstring> paths;
    for (ReadyFile& file : std::exchange(m_watchWaiting, {})) {
        if (m_folderWatch.IsTaken(file)) continue;
        // Moved or written again while it waited: the watch finds it again where and as it is now.
        if (!(FileIdOf(file.path) == std::optional<FileId>(file.id))) {
            m_folderWatch.Forget(file);
            continue;
        }
        paths.push_back(file.path);
        taking.push_back(std::move(file));
    }
    ::KillTimer(window, kWatchTimer);
    if (paths.empty()) return;
    const AddRefusals refusals = m_fileList.AddGiven(paths);
    for (const ReadyFile& file : taking) {
        if (!Refused(refusals, file.path)) m_folderWatch.RecordTaken(file);
    }
    ShowAddRefusals(window, refusals);
    if (joinsBatch) return NoteAddedRows();
    StartWatchedRun();
}
