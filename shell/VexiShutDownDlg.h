// The ten-second countdown before the computer shuts down after a run.
// Ends with IDOK when the count has run out, IDCANCEL on Cancel, Enter or
// Escape, or once the user is plainly at the computer: a newer run has
// started, or the main window has closed.
#pragma once

#include <thread>

#include "dialogkit/Dialog.h"

class CVexiShutDownDlg : public CDialog {
public:
    explicit CVexiShutDownDlg(HWND mainWindow = nullptr);

protected:
    BOOL OnInitDialog() override;

private:
    bool OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnCancelButton();

    static const MessageEntry<CVexiShutDownDlg> kMessageMap[];
    HWND m_mainWindow;
    int m_secondsLeft = 10;
    int m_runCount = 0;  // the runs started when the countdown began
};

// The countdown has ended: wParam is IDOK when it ran out, IDCANCEL otherwise.
constexpr UINT kCountdownEndedMessage = WM_APP + 3;

// The countdown offered for the main window at the end of a run. It runs on a
// thread of its own, so nothing the window does meanwhile (the run's results)
// delays or slows it, and the window stays usable; it touches no window but
// its own and posts its end to the main window.
class CShutDownOffer {
public:
    CShutDownOffer() = default;
    CShutDownOffer(const CShutDownOffer&) = delete;
    CShutDownOffer& operator=(const CShutDownOffer&) = delete;
    // Waits for a countdown still shown: it gives up once the main window has gone.
    ~CShutDownOffer();

    // Brings the main window to the front and shows the countdown.
    void Offer(HWND mainWindow);

private:
    std::thread thread_;
};

// The main window's part once the countdown has ended with `result`: when it
// ran out, shuts the computer down, ends the window's modal run and gives
// back true.
bool EndShutDownOffer(HWND mainWindow, WPARAM result);
