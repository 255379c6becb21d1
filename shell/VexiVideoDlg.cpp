#include "shell/VexiVideoDlg.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>
#include <cwchar>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "resources/resource.h"
#include "settings/SharedProfile.h"
#include "settings/StartupSettings.h"
#include "settings/VexiSettingDlg.h"
#include "settings/VexiSettings.h"
#include "shell/AboutDlg.h"
#include "shell/RunControls.h"
#include "shell/FolderWindow.h"
#include "shell/GivenFilesMessages.h"
#include "shell/UserMessages.h"
#include "supervision/BatchMonitor.h"
#include "supervision/RunMessages.h"

namespace {

constexpr char kHelpFileName[] = "VexiVideoEngine.hlp";
// Posted at start, so that the question about a run that did not end comes once the window shows.
constexpr UINT kOfferResumeMessage = WM_APP + 4;

// Selects the folder named by the browser's data once the browser is ready.
int CALLBACK BrowseCallback(HWND browser, UINT message, LPARAM, LPARAM data) {
    if (message == BFFM_INITIALIZED) ::SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
    return 0;
}

}  // namespace

CVexiVideoDlg::~CVexiVideoDlg() = default;

const MessageEntry<CVexiVideoDlg> CVexiVideoDlg::kMessageMap[] = {
    MapMessage(WM_SYSCOMMAND, &CVexiVideoDlg::OnSysCommand),
    MapMessage(WM_DESTROY, &CVexiVideoDlg::OnDestroy),
    MapMessage(WM_PAINT, &CVexiVideoDlg::OnPaint),
    MapMessage(WM_QUERYDRAGICON, &CVexiVideoDlg::OnQueryDragIcon),
    MapCommand(IDC_CLOSE, &CVexiVideoDlg::OnClose),
    MapCommand(IDC_ABOUT, &CVexiVideoDlg::OnAbout),
    MapCommand(IDC_SETTING, &CVexiVideoDlg::OnAdvancedSettings),
    MapCommand(IDC_START, &CVexiVideoDlg::OnStart),
    MapCommand(IDC_STOP, &CVexiVideoDlg::OnStop),
    MapCommand(IDC_PAUSE, &CVexiVideoDlg::OnPause),
    MapMessage(WM_CLOSE, &CVexiVideoDlg::OnCloseRequest),
    MapCommand(IDC_ADD, &CVexiVideoDlg::OnAddFiles),
    MapCommand(IDC_GENERATE, &CVexiVideoDlg::OnGenerateCommandLine),
    MapCommand(IDC_DELETE, &CVexiVideoDlg::OnDeleteFiles),
    MapCommand(IDC_CLEAR, &CVexiVideoDlg::OnClearFiles),
    MapCommand(IDC_BROWSE, &CVexiVideoDlg::OnBrowseOutputFolder),
    MapCommand(IDC_RUNSCRIPT, &CVexiVideoDlg::OnRunCommandLine),
    MapCommand(IDC_HELP_BUTTON, &CVexiVideoDlg::OnHelp),
    MapCommand(IDC_SAVESETTING, &CVexiVideoDlg::OnSaveSettings),
    MapMessage(WM_DROPFILES, &CVexiVideoDlg::OnDropFiles),
    MapCommand(IDC_STOP_AFTER_FILE, &CVexiVideoDlg::OnStopAfterCurrentFile),
    MapMessage(WM_TIMER, &CVexiVideoDlg::OnRunTimer),
    MapMessage(kRunChangedMessage, &CVexiVideoDlg::OnRunChanged),
    MapMessage(kRunEndedMessage, &CVexiVideoDlg::OnRunEnded),
    MapMessage(kCountdownEndedMessage, &CVexiVideoDlg::OnCountdownEnded),
    MapCommand(IDC_ADD_FOLDER, &CVexiVideoDlg::OnAddFolder),
    MapCommand(IDC_ADD_SUBFOLDERS, &CVexiVideoDlg::OnSubfoldersChoice),
    MapMessage(WM_COPYDATA, &CVexiVideoDlg::OnCopyData),
    MapMessage(kTakeGivenMessage, &CVexiVideoDlg::OnTakeGiven),
    MapMessage(WM_TIMER, &CVexiVideoDlg::OnGivenTimer),
    MapMessage(kOfferResumeMessage, &CVexiVideoDlg::OnOfferResume),
    MapMessage(kKeptListNotSavedMessage, &CVexiVideoDlg::OnKeptListNotSaved),
    MapNotify(IDC_FILELIST, LVN_KEYDOWN, &CVexiVideoDlg::OnListKey),
    MapNotify(IDC_FILELIST, LVN_GETINFOTIPW, &CVexiVideoDlg::OnListTip),
    MapNotify(IDC_FILELIST, LVN_GETINFOTIPA, &CVexiVideoDlg::OnListTip),
    MapMessage(kWatchChangedMessage, &CVexiVideoDlg::OnWatchChanged),
    MapMessage(WM_TIMER, &CVexiVideoDlg::OnWatchTimer),
};

CVexiVideoDlg::CVexiVideoDlg() : CDialog(IDD_VEXIVIDEO_DIALOG, kMessageMap) {
    m_hIcon = ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
}

BOOL CVexiVideoDlg::OnInitDialog() {
    HWND window = GetSafeHwnd();

    HMENU systemMenu = ::GetSystemMenu(window, FALSE);
    if (systemMenu != nullptr) {
        const std::string aboutText = LoadLocalText(IDS_ABOUTBOX);
        if (!aboutText.empty()) {
            ::AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
            ::AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
        }
    }
    ::SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_run = EncoderRun(window);
    LoadStartupSettings();
    if (IsLanguageInUse()) {
        LoadLanguageFile();
        ApplyLanguageTexts(window, IDD_VEXIVIDEO_DIALOG);
    }
    SetItemText(IDC_OUTPATH, g_tagVexiMainSetting.sMainOutPath);
    SetItemText(IDC_SAVEFLAG, g_tagVexiMainSetting.sMainSaveFlag);
    m_fileList.Attach(window, Item(IDC_FILELIST));
    // The question about a run that did not end comes once the window shows,
    // after the kept list is back and before the command line's files are
    // taken: a resumed run's list replaces the kept one, never those files.
    PostOfferResume();
    StartFileList();
    EnableControlsAfterRun(window);
    // A run of this program folder may be going, left by a window that closed or started in another.
    WatchRunOfFolder();
    // The focus starts on the list, not on the first button (Close), which Enter would press.
    ::SetFocus(Item(IDC_FILELIST));
    return FALSE;
}

// Told once a failure: the list stays as it is in the window, and each change tries again.
bool CVexiVideoDlg::OnKeptListNotSaved(WPARAM, LPARAM, LRESULT&) {
    ShowMessage(IDS_LIST_NOT_SAVED, m_fileList.KeptPath(), MB_ICONWARNING);
    return true;
}

void CVexiVideoDlg::PostOfferResume() { ::PostMessageA(GetSafeHwnd(), kOfferResumeMessage, 0, 0); }

// The window has no default button: Enter typed in a box or on the list
// reaches the dialog manager as OK, which does nothing, so it never closes
// the program. A push button with the focus is pressed by Enter as ever.
void CVexiVideoDlg::OnOK() {}

// Escape does nothing: an accidental key press must not close the window and
// lose the file list. Closing stays with the Close button and the close box.
void CVexiVideoDlg::OnCancel() {}

void CVexiVideoDlg::OnClose() {
    // A run another window started is that window's to stop; this one's run is asked about.
    if (!m_closingInBackground && m_run.Batch() && m_run.IsHeld()) {
        std::wstring question;
        for (int id : {IDS_CLOSE_DURING_RUN, IDS_CLOSE_YES_STOPS, IDS_CLOSE_NO_LETS_FINISH, IDS_CLOSE_CANCEL_STAYS}) {
            question += (question.empty() ? L"" : L"\r\n") + AnsiToWide(LoadLocalText(id));
        }
        // Cancel is the default: Enter keeps the window.
        const int answer = ::MessageBoxW(GetSafeHwnd(), question.c_str(), AnsiToWide(WindowText(GetSafeHwnd())).c_str(),
                                         MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        if (answer == IDCANCEL) return;
        // The run may have ended while the question was open: then the window simply closes.
        if (answer == IDNO && m_run.Batch()) return CloseInBackground();
        if (answer == IDYES) OnStop();
    }
    FinishClosing();
}

void CVexiVideoDlg::CloseInBackground() {
    m_closingInBackground = true;
    // Files given from now on go to a window the user sees, or start a new one.
    UnmarkFolderWindow(GetSafeHwnd());
    m_run.LetGoOn();
    KeepMainSetting(ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG));
    SaveSharedProfile();
    ::ShowWindow(GetSafeHwnd(), SW_HIDE);
}

void CVexiVideoDlg::FinishClosing() {
    UnmarkFolderWindow(GetSafeHwnd());
    // The list is kept for the next start, not emptied for good.
    m_fileList.CloseKeeping();
    m_folderWatch.Stop();  // what it found and did not give is found again at the next start
    // The run goes on without this window, and never stays paused.
    m_run.LetGoOn();
    m_run.ReleaseEndedRun();
    // The boxes as they stand come back at the next start.
    KeepMainSetting(ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG));
    SaveSharedProfile();
    EndDialog(IDCANCEL);
}

bool CVexiVideoDlg::OnCloseRequest(WPARAM, LPARAM, LRESULT&) {
    OnClose();
    return true;
}

void CVexiVideoDlg::OnAddFiles() {
    ShowAddRefusals(GetSafeHwnd(), m_fileList.AddFromDialog(GetSafeHwnd()));
    NoteAddedRows();
}

void CVexiVideoDlg::OnDeleteFiles() { m_fileList.DeleteSelected(); }

bool CVexiVideoDlg::OnListKey(WPARAM, LPARAM lParam, LRESULT& result) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
    // As the Delete button does, and only while it may.
    if (key == VK_DELETE && ::IsWindowEnabled(Item(IDC_DELETE))) OnDeleteFiles();
    if (key == 'A' && ::GetKeyState(VK_CONTROL) < 0) m_fileList.SelectAll();
    result = 0;
    return true;
}

// Two rows may show the same name from two folders: the tooltip gives the whole path.
bool CVexiVideoDlg::OnListTip(WPARAM, LPARAM lParam, LRESULT& result) {
    result = 0;
    if (reinterpret_cast<const NMHDR*>(lParam)->code == LVN_GETINFOTIPW) {
        auto* tip = reinterpret_cast<NMLVGETINFOTIPW*>(lParam);
        const std::wstring path = m_fileList.RealPathOf(tip->iItem);
        if (tip->cchTextMax <= 0 || path.empty()) return true;
        std::wcsncpy(tip->pszText, path.c_str(), static_cast<std::size_t>(tip->cchTextMax) - 1);
        tip->pszText[tip->cchTextMax - 1] = L'\0';
        return true;
    }
    auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(lParam);
    const std::string path = m_fileList.AnsiPathOf(tip->iItem);
    if (tip->cchTextMax <= 0 || path.empty()) return true;
    std::strncpy(tip->pszText, path.c_str(), static_cast<std::size_t>(tip->cchTextMax) - 1);
    tip->pszText[tip->cchTextMax - 1] = '\0';
    return true;
}

void CVexiVideoDlg::OnClearFiles() { m_fileList.RemoveAll(); }

bool CVexiVideoDlg::OnDropFiles(WPARAM wParam, LPARAM, LRESULT& result) {
    const AddRefusals refusals = m_fileList.AddDropped(reinterpret_cast<HDROP>(wParam));
    NoteAddedRows();
    ShowAddRefusals(GetSafeHwnd(), refusals);
    result = 0;
    return true;
}

void CVexiVideoDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CVexiVideoDlg::OnAdvancedSettings() {
    CVexiSettingDlg settings;
    settings.DoModal();
    StartFolderWatch();  // the watched folder may have changed
}

void CVexiVideoDlg::OnBrowseOutputFolder() {
    std::string start = ItemText(IDC_OUTPATH);
    if (start.empty()) start = GetProgramDirectory();
    char buffer[MAX_PATH] = "";
    std::strncpy(buffer, start.c_str(), sizeof buffer - 1);

    BROWSEINFOA info{};
    info.hwndOwner = GetSafeHwnd();
    info.pszDisplayName = buffer;
    info.ulFlags = BIF_DONTGOBELOWDOMAIN;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(buffer);
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&info);
    if (chosen == nullptr) return;
    // A virtual folder has no file-system path: the box keeps its text, as after a cancel.
    char path[MAX_PATH] = "";
    if (::SHGetPathFromIDListA(chosen, path)) SetItemText(IDC_OUTPATH, path);
    ::CoTaskMemFree(chosen);
}

void CVexiVideoDlg::OnHelp() {
    const std::string helpFile = GetProgramDirectory() + kHelpFileName;
    if (FileExists(helpFile)) ::WinHelpA(GetSafeHwnd(), helpFile.c_str(), HELP_CONTENTS, 0);
}

// The hidden "save current settings" button: settings are never written to the settings file.
void CVexiVideoDlg::OnSaveSettings() {}

bool CVexiVideoDlg::OnSysCommand(WPARAM wParam, LPARAM, LRESULT&) {
    if ((wParam & 0xFFF0) != IDM_ABOUTBOX) return false;
    OnAbout();
    return true;
}

bool CVexiVideoDlg::OnDestroy(WPARAM, LPARAM, LRESULT&) {
    ::WinHelpA(GetSafeHwnd(), nullptr, HELP_QUIT, 0);
    return false;
}

bool CVexiVideoDlg::OnPaint(WPARAM, LPARAM, LRESULT&) {
    HWND window = GetSafeHwnd();
    if (!::IsIconic(window)) return false;
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    ::SendMessageA(window, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    ::GetClientRect(window, &client);
    const int x = (client.right - client.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(window, &paint);
    return true;
}

bool CVexiVideoDlg::OnQueryDragIcon(WPARAM, LPARAM, LRESULT& result) {
    result = reinterpret_cast<LRESULT>(m_hIcon);
    return true;
}
