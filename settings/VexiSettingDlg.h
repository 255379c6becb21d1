// The advanced settings dialog (template 129): edits g_tagVexiUserSetting in place.
#pragma once

#include "dialogkit/Dialog.h"

class CVexiSettingDlg : public CDialog {
public:
    CVexiSettingDlg();
};
