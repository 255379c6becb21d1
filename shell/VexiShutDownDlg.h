// The ten-second countdown before the computer shuts down, sleeps or
// hibernates after a run; its text says which. Ends with IDOK when the count
// has run out, IDCANCEL on Cancel, Enter or Escape, or once the user is
// plainly at the computer: a newer run has started, or the main window has
// closed.
#pragma once

#include <thread>

#include "dialogkit/Dialog.h"
#include "settings/VexiSettings.h"

class CVexiShutDownDlg : public CDialog {
public:
    explicit CVexiShutDownDlg(HWND mainWindow = nullptr, WhenDone whenDone = WhenDone::ShutDown);

protected:
    BOOL OnInitDialog() override;

private:
    bool OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnCancelButton();

    static const MessageEntry<CVexiShutDownDlg> kMessageMap[];
    HWND m_mainWindow;
    WhenDone m_whenDone;
    int m_secondsLeft = 10;
    int m_runCount = 0;  // the runs started when the countdown began
};

// The countdown has ended: wParam is IDOK when it ran out, IDCANCEL otherwise;
// lParam the WhenDone it counted down to.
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

    // Brings the main window to the front and shows the countdown to `whenDone`.
    void Offer(HWND mainWindow, WhenDone whenDone);

private:
    std::thread thread_;
};

// The main window's part once the countdown has ended, given the message's
// two values. When it ran out: shuts the computer down, ends the window's
// modal run and gives back true; or puts the computer to sleep or into
// hibernation, and the window goes on once it wakes.
bool EndShutDownOffer(HWND mainWindow, WPARAM result, LPARAM whenDone);
