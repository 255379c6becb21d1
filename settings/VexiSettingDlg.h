// The advanced settings dialog (template 129): shows g_tagVexiUserSetting in its
// controls and, on Confirm, stores every control back into it. Player mode
// narrows the choices; Restore defaults brings back the default instance.
#pragma once

#include "dialogkit/Dialog.h"

class CVexiSettingDlg : public CDialog {
public:
    CVexiSettingDlg();

protected:
    BOOL OnInitDialog() override;

    // Shows the working record: list entries built afresh (built-in, extended,
    // fonts), then every field.
    void FillSettingControls();
    // Stores every control into the working record (player-mode clamps included).
    void ReadSettingControls();
    // Enables each control by the player-mode and normal-volume rules.
    void UpdateSettingControlStates();

private:
    void FillListEntries();
    void FillVideoFilterList();

    void OnConfirm();
    void OnCancelButton();
    void OnRestoreDefaults();
    void OnBrowseFont();
    void OnBrowseWatchFolder();
    void OnNormalVolume();
    void OnVideoRatioChosen();
    bool OnControlColor(WPARAM wParam, LPARAM lParam, LRESULT& result);

    static const MessageEntry<CVexiSettingDlg> kMessageMap[];
};
