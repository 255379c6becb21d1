// Placeholder until the settings dialog lands.
#include "settings/VexiSettingDlg.h"

#include "resources/resource.h"

CVexiSettingDlg::CVexiSettingDlg() : CDialog(IDD_SETTING_DIALOG) {}
