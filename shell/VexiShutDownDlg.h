// The ten-second countdown before the computer shuts down after a run, on the
// user interface thread; the main window stays usable meanwhile.
// Ends with IDOK when the count has run out, IDCANCEL on Cancel, Enter or
// Escape, or once the user is plainly at the computer: a newer run has
// started, or the main window has closed.
#pragma once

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

// Shows the countdown for `mainWindow`; when it runs out, shuts the computer
// down, ends the main window's modal run and gives back true. False when it
// was cancelled.
bool OfferShutDown(HWND mainWindow);
