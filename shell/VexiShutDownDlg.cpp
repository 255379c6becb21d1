#include "shell/VexiShutDownDlg.h"

#include "base/LocalText.h"
#include "resources/resource.h"
#include "supervision/RunCount.h"
#include "supervision/ShutDownComputer.h"

namespace {

constexpr int kCountdownSeconds = 10;
constexpr UINT_PTR kTickTimer = 1;
constexpr UINT kTickMilliseconds = 1000;

int CountdownTextId(WhenDone whenDone) {
    switch (whenDone) {
        case WhenDone::Sleep: return IDS_COUNTDOWN_SLEEP;
        case WhenDone::Hibernate: return IDS_COUNTDOWN_HIBERNATE;
        case WhenDone::ShutDown:
        case WhenDone::CloseProgram: break;  // closing the program is never counted down to
    }
    return IDS_COUNTDOWN_SHUT_DOWN;
}

// The caption names what the countdown leads to (the taskbar button shows it).
int CountdownCaptionId(WhenDone whenDone) {
    switch (whenDone) {
        case WhenDone::Sleep: return IDS_COUNTDOWN_CAPTION_SLEEP;
        case WhenDone::Hibernate: return IDS_COUNTDOWN_CAPTION_HIBERNATE;
        case WhenDone::ShutDown:
        case WhenDone::CloseProgram: break;
    }
    return IDS_COUNTDOWN_CAPTION_SHUT_DOWN;
}

}  // namespace

const MessageEntry<CVexiShutDownDlg> CVexiShutDownDlg::kMessageMap[] = {
    MapMessage(WM_TIMER, &CVexiShutDownDlg::OnTimer),
    MapMessage(WM_CTLCOLORSTATIC, &CVexiShutDownDlg::OnCtlColorStatic),
    MapCommand(IDC_SHUTDOWN_CANCEL, &CVexiShutDownDlg::OnCancelButton),
};

CVexiShutDownDlg::CVexiShutDownDlg(HWND mainWindow, WhenDone whenDone)
    : CDialog(IDD_SHUTDOWN_DIALOG, kMessageMap), m_mainWindow(mainWindow), m_whenDone(whenDone) {}

BOOL CVexiShutDownDlg::OnInitDialog() {
    if (IsLanguageInUse()) ApplyLanguageTexts(GetSafeHwnd(), IDD_SHUTDOWN_DIALOG);
    SetItemText(IDC_SHUTDOWN_TEXT, LoadLocalText(CountdownTextId(m_whenDone)));
    ::SetWindowTextA(GetSafeHwnd(), LoadLocalText(CountdownCaptionId(m_whenDone)).c_str());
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

void CShutDownOffer::Offer(HWND mainWindow, WhenDone whenDone) {
    // An earlier countdown has ended: a newer run makes it give up.
    if (thread_.joinable()) thread_.join();
    ::SetFocus(mainWindow);
    ::SetForegroundWindow(mainWindow);
    thread_ = std::thread([mainWindow, whenDone] {
        CVexiShutDownDlg countdown(mainWindow, whenDone);
        const INT_PTR result = countdown.DoModal();
        ::PostMessageA(mainWindow, kCountdownEndedMessage, result == IDOK ? IDOK : IDCANCEL,
                       static_cast<LPARAM>(whenDone));
    });
}

bool EndShutDownOffer(HWND mainWindow, WPARAM result, LPARAM whenDone) {
    // A window that has closed meanwhile ends without any of it.
    if (result != IDOK || !::IsWindowVisible(mainWindow)) return false;
    switch (WhenDoneOf(static_cast<int>(whenDone))) {
        case WhenDone::ShutDown:
            ShutDownComputer();
            ::EndDialog(mainWindow, IDCANCEL);
            return true;
        case WhenDone::Sleep:
            SuspendComputer(false);
            return false;
        case WhenDone::Hibernate:
            SuspendComputer(true);
            return false;
        case WhenDone::CloseProgram:  // never counted down to
            return false;
    }
    return false;
}
