// The settings dialog's controls that show one integer field each: kind, field,
// built-in list entries and when the control is enabled. No Win32 here.
#pragma once

#include <utility>
#include <vector>

#include "settings/VexiSettings.h"

enum class ControlKind { Edit, List, Check };

// When a control is enabled: always, only outside player mode, or (the volume
// list) only outside player mode while normal volume is off.
enum class EnableRule { Always, NotPlayer, VolumeStep };

struct SettingControl {
    int id;
    ControlKind kind;
    int tagVexiUserSetting::*field;
    EnableRule rule;
    std::vector<const char*> entries;  // built-in entries of a list, in list order
    std::vector<int> localEntries = {};  // strings whose localised texts follow them, so a language file relabels them
    // Entries (by index) whose text a string gives instead, so a language file can correct it.
    std::vector<std::pair<int, int>> localTexts = {};
};

// In the order the dialog shows them; the codec list's entries are the codec names.
extern const std::vector<SettingControl> kSettingControls;

bool IsControlEnabled(EnableRule rule, bool playerMode, bool normalVolume);

// An edit box's unsigned number as the int field stores it (never negative).
int StoredEditValue(unsigned value);

// Player mode keeps the video bitrate and frame rate within the player's range.
constexpr int kPlayerBitrateMin = 200, kPlayerBitrateMax = 500;
constexpr int kPlayerFrameMin = 15, kPlayerFrameMax = 20;
int ClampToRange(int value, int low, int high);
