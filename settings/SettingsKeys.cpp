/*
 * Lists which settings are kept under which section and key, and which record field each one
 * fills. Three small builders turn a section, a key and a member pointer into a uniform entry, so
 * integers, user texts and main-window texts can share one table. Two tables come out of this: the
 * full set for the settings file and a shorter one under a single shared section. The entries hold
 * no values, only places in a record that the caller supplies.
 */
#include "settings/SettingsKeys.h"

#include <cstdio>

namespace {

using User = tagVexiUserSetting;
using Main = tagVexiMainSetting;

// The builders set exactly one of the three member pointers and leave the others null, so the
// non-null one tells an entry's type and record.
constexpr SettingKey IntKey(const char* section, const char* key, int User::*field) {
    return {section, key, field, nullptr, nullptr};
}
// The array length is part of the pointer's type, so a text field of another size does not compile
// here.
constexpr SettingKey TextKey(const char* section, const char* key, char (User::*field)[kTextCapacity]) {
    return {section, key, nullptr, field, nullptr};
}
constexpr SettingKey MainTextKey(const char* section, const char* key, char (Main::*field)[kTextCapacity]) {
    return {section, key, nullptr, nullptr, field};
}

}  // namespace

std::string SettingsVersionText() {
    char text[16];
    // In the C locale this gives "1.0", the version LoadSettingsFile asks for, so changing the
    // number or its format makes existing files go unread.
    std::snprintf(text, sizeof text, "%1.1f", 1.0);
    return text;
}

// Sections and key names are the file format: after a renaming, the value saved under the old name
// is no longer found and the default applies. The array bound must grow with the list, since
// surplus entries do not compile and missing ones leave empty entries at the end.
const SettingKey kSettingsFileKeys[kSettingsFileKeyCount] = {
    IntKey("VIDEO", "iVideoBitrate", &User::iVideoBitrate),
    IntKey("VIDEO", "iVideoFrame", &User::iVideoFrame),
    IntKey("VIDEO", "iVideoExpand", &User::iVideoExpand),
    IntKey("VIDEO", "iVideoWidth", &User::iVideoWidth),
    IntKey("VIDEO", "iVideoHigh", &User::iVideoHigh),
    IntKey("VIDEO", "iVideoFullScreen", &User::iVideoFullScreen),
    IntKey("VIDEO", "iVideoFilter", &User::iVideoFilter),
    IntKey("VIDEO", "iVideoVid", &User::iVideoVid),
    IntKey("VIDEO", "iVideoRotate", &User::iVideoRotate),
    IntKey("AUDIO", "iAudioBitrate", &User::iAudioBitrate),
    IntKey("AUDIO", "iAudioSample", &User::iAudioSample),
    IntKey("AUDIO", "iAudioEncGrade", &User::iAudioEncGrade),
    IntKey("AUDIO", "iAudioVolume", &User::iAudioVolume),
    IntKey("AUDIO", "iAudioNormVol", &User::iAudioNormVol),
    IntKey("AUDIO", "iAudioOutMode", &User::iAudioOutMode),
    IntKey("AUDIO", "iAudioVBR", &User::iAudioVBR),
    IntKey("AUDIO", "iAudioFilter", &User::iAudioFilter),
    IntKey("SUBTITLE", "iSubPos", &User::iSubPos),
    IntKey("SUBTITLE", "iSubFontSize", &User::iSubFontSize),
    IntKey("SUBTITLE", "iSubCodePage", &User::iSubCodePage),
    IntKey("SUBTITLE", "iSubBlur", &User::iSubBlur),
    IntKey("SUBTITLE", "iSubOutlineWidth", &User::iSubOutlineWidth),
    TextKey("SUBTITLE", "sSubFontFile", &User::sSubFontFile),
    IntKey("NORMAL", "iNormCopyVideo", &User::iNormCopyVideo),
    IntKey("NORMAL", "iNormCopyAudio", &User::iNormCopyAudio),
    IntKey("NORMAL", "iNormPriority", &User::iNormPriority),
    IntKey("NORMAL", "iNormMixSub", &User::iNormMixSub),
    IntKey("NORMAL", "iNormRebuildIndex", &User::iNormRebuildIndex),
    IntKey("NORMAL", "iNormShutDown", &User::iNormShutDown),
    IntKey("NORMAL", "iNormNoDispVideoInfo", &User::iNormNoDispVideoInfo),
    TextKey("NORMAL", "sNormAdditional", &User::sNormAdditional),
    MainTextKey("OUTPUT", "sMainOutPath", &Main::sMainOutPath),
    MainTextKey("OUTPUT", "sMainSaveFlag", &Main::sMainSaveFlag),
    IntKey("OTHER", "iOtherEnableVexiPlayer", &User::iOtherEnableVexiPlayer),
    // Added later than the rest of their section, so read after them.
    IntKey("NORMAL", "iNormFilesAtOnce", &User::iNormFilesAtOnce),
    IntKey("NORMAL", "iNormWhenDone", &User::iNormWhenDone),
    IntKey("NORMAL", "iNormDoneSound", &User::iNormDoneSound),
    TextKey("NORMAL", "sNormWatchFolder", &User::sNormWatchFolder),
    IntKey("NORMAL", "iNormWatchSubfolders", &User::iNormWatchSubfolders),
    IntKey("NORMAL", "iNormKeepDates", &User::iNormKeepDates),
    IntKey("NORMAL", "iNormRecycleSource", &User::iNormRecycleSource),
};

// These keys also stand in the table above with the same fields, but here one section holds them
// all: iVideoBitrate is under VIDEO there and under kSharedProfileSection here. With no section to
// tell them apart, key names must be unique within this table.
const SettingKey kSharedProfileKeys[kSharedProfileKeyCount] = {
    MainTextKey(kSharedProfileSection, "sMainOutPath", &Main::sMainOutPath),
    MainTextKey(kSharedProfileSection, "sMainSaveFlag", &Main::sMainSaveFlag),
    IntKey(kSharedProfileSection, "iVideoBitrate", &User::iVideoBitrate),
    IntKey(kSharedProfileSection, "iVideoFrame", &User::iVideoFrame),
    IntKey(kSharedProfileSection, "iVideoFilter", &User::iVideoFilter),
    IntKey(kSharedProfileSection, "iAudioBitrate", &User::iAudioBitrate),
    IntKey(kSharedProfileSection, "iAudioSample", &User::iAudioSample),
    TextKey(kSharedProfileSection, "sSubFontFile", &User::sSubFontFile),
    TextKey(kSharedProfileSection, "sNormAdditional", &User::sNormAdditional),
    IntKey(kSharedProfileSection, "iOtherEnableVexiPlayer", &User::iOtherEnableVexiPlayer),
};
