/*
 * Loads the settings file into the working records in one pass over kSettingsFileKeys. The version
 * is checked first, and a mismatch leaves language, working records and defaults as they were.
 * After a full pass the loaded values replace the defaults.
 */
#include "settings/SettingsFile.h"

#include <cstring>

#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "settings/DefaultLanguage.h"
#include "settings/ProfileValue.h"
#include "settings/SettingsKeys.h"

void LoadSettingsFile() {
    const std::string path = GetProgramDirectory() + kSettingsFileName;

    char version[kTextCapacity] = "";
    ReadProfileValue(kSettingsFileHeadSection, kVersionKey, "", path, version);
    // A missing file reads as "": ignored like any other version.
    if (SettingsVersionText() != version) return;

    char language[kTextCapacity] = "";
    ReadProfileValue(kSettingsFileHeadSection, kLanguageKey, "", path, language);
    // No key at all (the shipped file has none): the user's own language where we have it.
    const std::string name =
        HasProfileKey(kSettingsFileHeadSection, kLanguageKey, path) ? language : DefaultLanguageName();
    // A key that is present but empty gives an empty name, which leaves the current language
    // alone.
    if (!name.empty()) SetLanguageName(name);

    for (const SettingKey& key : kSettingsFileKeys) {
        // A null pointer here means a text key, so the other branch can rely on Text finding a
        // field.
        if (int* field = key.IntField(g_tagVexiUserSetting)) {
            ReadProfileValue(key.section, key.key, *key.IntField(g_tagVexiUserSettingDefault), path, *field);
        } else {
            TextField* text = key.Text(g_tagVexiUserSetting, g_tagVexiMainSetting);
            const TextField* fallback = key.Text(g_tagVexiUserSettingDefault, g_tagVexiMainSettingDefault);
            ReadProfileValue(key.section, key.key, *fallback, path, *text);
        }
    }

    // This must follow the loop, which still needs the earlier defaults as fallbacks for missing
    // keys.
    g_tagVexiUserSettingDefault = g_tagVexiUserSetting;
    g_tagVexiMainSettingDefault = g_tagVexiMainSetting;
}
