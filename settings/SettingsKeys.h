// Which record field each key of the settings file and of the shared profile
// section stands for, in reading order. The key is the field's own name.
// No Win32 here.
#pragma once

#include <cstddef>
#include <string>

#include "settings/VexiSettings.h"

using TextField = char[kTextCapacity];

// Exactly one of the three members names the field.
struct SettingKey {
    const char* section;  // section of the settings file
    const char* key;
    int tagVexiUserSetting::*userInt;
    char (tagVexiUserSetting::*userText)[kTextCapacity];
    char (tagVexiMainSetting::*mainText)[kTextCapacity];

    // The field this key names in the given records; null for the other kind.
    int* IntField(tagVexiUserSetting& user) const { return userInt ? &(user.*userInt) : nullptr; }
    TextField* Text(tagVexiUserSetting& user, tagVexiMainSetting& main) const {
        if (userText) return &(user.*userText);
        if (mainText) return &(main.*mainText);
        return nullptr;
    }
};

// The version key that guards both stores, and the version text it must hold.
constexpr char kVersionKey[] = "VEXIVIDEOVER";
std::string SettingsVersionText();  // 1.0 formatted with "%1.1f"

// Settings file VexiVideoSetting.ini: section VEXIVIDEO holds the version and
// the language name; then every field of both records.
constexpr char kSettingsFileName[] = "VexiVideoSetting.ini";
constexpr char kSettingsFileHeadSection[] = "VEXIVIDEO";
constexpr char kLanguageKey[] = "VEXILANGUAGE";
constexpr std::size_t kSettingsFileKeyCount = 41;
extern const SettingKey kSettingsFileKeys[kSettingsFileKeyCount];

// Section ZANTOVEXIPLAYER of win.ini: after the version, ten fields.
constexpr char kSharedProfileSection[] = "ZANTOVEXIPLAYER";
constexpr std::size_t kSharedProfileKeyCount = 10;
extern const SettingKey kSharedProfileKeys[kSharedProfileKeyCount];
