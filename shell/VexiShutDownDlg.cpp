#include "shell/VexiShutDownDlg.h"

#include "base/LocalText.h"
#include "resources/resource.h"
#include "supervision/EncoderRunState.h"
#include "supervision/ShutDownComputer.h"

namespace {

constexpr int kCountdownSeconds = 10;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 1000;

}  // namespace

const MessageEntry<CVexiShutDownDlg> CVexiShutDownDlg::kMessageMap[] = {
    MapMessage(WM_TIMER, &CVexiShutDownDlg::OnTimer),
    MapMessage(WM_CTLCOLORSTATIC, &CVexiShutDownDlg::OnCtlColorStatic),
    MapCommand(IDC_SHUTDOWN_CANCEL, &CVexiShutDownDlg::OnCancelButton),
};

CVexiShutDownDlg::CVexiShutDownDlg(HWND mainWindow)
    : CDialog(IDD_SHUTDOWN_DIALOG, kMessageMap), m_mainWindow(mainWindow) {}

BOOL CVexiShutDownDlg::OnInitDialog() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_SHUTDOWN_DIALOG);
    m_secondsLeft = kCountdownSeconds;
    m_runCount = EncoderRunCount();
    SetItemInt(IDC_SHUTDOWN_SECONDS, m_secondsLeft);
    ::SetTimer(GetSafeHwnd(), kTickTimer, kTickMilliseconds, nullptr);
    return TRUE;
}

bool CVexiShutDownDlg::OnTimer(WPARAM, LPARAM, LRESULT&) {
    // A run started meanwhile means the user is at the computer and busy with
    // it; so does a main window closed meanwhile.
    if (EncoderRunCount() != m_runCount || (m_mainWindow != nullptr && !::IsWindowVisible(m_mainWindow))) {
        OnCancel();
        return true;
    }
    --m_secondsLeft;
    if (m_secondsLeft < 0) {
        OnOK();
        return true;
    }
    SetItemInt(IDC_SHUTDOWN_SECONDS, m_secondsLeft);
    return false;
}

bool CVexiShutDownDlg::OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    result = ::DefWindowProcA(GetSafeHwnd(), WM_CTLCOLORSTATIC, wParam, lParam);
    ::SetTextColor(reinterpret_cast<HDC>(wParam), RGB(255, 0, 0));
    return true;
}

// Enter presses this default button; Escape arrives as IDCANCEL and ends the same way.
void CVexiShutDownDlg::OnCancelButton() { OnCancel(); }

CShutDownOffer::~CShutDownOffer() {
    if (thread_.joinable()) thread_.join();
}

void CShutDownOffer::Offer(HWND mainWindow) {
    // An earlier countdown has ended: a newer run makes it give up.
    if (thread_.joinable()) thread_.join();
    ::SetFocus(mainWindow);
    ::SetForegroundWindow(mainWindow);
    thread_ = std::thread([mainWindow] {
        CVexiShutDownDlg countdown(mainWindow);
        const INT_PTR result = countdown.DoModal();
        ::PostMessageA(mainWindow, kCountdownEndedMessage, result == IDOK ? IDOK : IDCANCEL, 0);
    });
}

bool EndShutDownOffer(HWND mainWindow, WPARAM result) {
    // A window that has closed meanwhile ends without the shutdown.
    if (result != IDOK || !::IsWindowVisible(mainWindow)) return false;
    ShutDownComputer();
    ::EndDialog(mainWindow, IDCANCEL);
    return true;
}
