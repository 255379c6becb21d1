// The ten-second countdown before the computer shuts down after a run.
// Ends with IDOK when the count has run out, IDCANCEL on Cancel, Enter or Escape.
#pragma once

#include "dialogkit/Dialog.h"

class CVexiShutDownDlg : public CDialog {
public:
    CVexiShutDownDlg();

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    bool OnTimer(WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool OnCtlColorStatic(WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnCancelButton();

    static const MessageEntry<CVexiShutDownDlg> kMessageMap[];
    int m_secondsLeft = 10;
    int m_runCount = 0;  // the runs started when the countdown began
};
