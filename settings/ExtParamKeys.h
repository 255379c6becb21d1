// The fourteen keys of the extended parameter file VEXIEXTPARAM.ini, each with
// the settings-dialog list, choice field and value list it extends, in the
// order they are read. No Win32 here.
#pragma once

#include <cstddef>
#include <string>

#include "settings/ExtParamRules.h"
#include "settings/VexiSettings.h"

struct ExtParamKey {
    const char* key;                        // also the name of the text field
    std::string tagVexiExtParam::*text;
    int listId;                             // the settings-dialog list
    int tagVexiUserSetting::*choiceField;
    int* valueList;                         // N values and the extra slot
    ExtChoice choice;
};

constexpr char kExtParamFileName[] = "VEXIEXTPARAM.ini";
constexpr char kExtParamSection[] = "VEXIEXTPARAM";
constexpr std::size_t kExtParamKeyCount = 14;
extern const ExtParamKey kExtParamKeys[kExtParamKeyCount];
