/*
 * Fills the working settings from the defaults and lets the stored ones override them; the copies
 * must follow InitLocaleDefaults, because the locale rule changes the default record, not the
 * working one.
 */
#include "settings/StartupSettings.h"

#include "settings/SettingsFile.h"
#include "settings/SharedProfile.h"
#include "settings/VexiSettings.h"

void LoadStartupSettings() {
    InitLocaleDefaults();
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    g_tagVexiMainSetting = g_tagVexiMainSettingDefault;
    ApplyVideoRatio(g_tagVexiUserSettingDefault.iVideoWidth, g_tagVexiUserSettingDefault.iVideoHigh,
                    g_tagVexiUserSettingDefault.iVideoVid);
    LoadSettingsFile();
    LoadSharedProfile();
    ApplyVideoRatio(g_tagVexiUserSetting.iVideoWidth, g_tagVexiUserSetting.iVideoHigh,
                    g_tagVexiUserSetting.iVideoVid);
}
