/*
 * Describes as data how the settings dialog's simple controls map to integer fields of a user
 * settings record, and holds the small rules for enabling them and bounding their numbers. A row
 * names its field by member pointer, so the same table works on whichever record the caller
 * applies it to. The rows carry an enable rule that IsControlEnabled answers from two flags, while
 * the two number helpers work on plain values and know nothing of the table. Nothing here touches
 * a window or keeps changing state.
 */
#include "settings/SettingControls.h"

#include <climits>

#include "resources/resource.h"

namespace {

using User = tagVexiUserSetting;
constexpr ControlKind kEdit = ControlKind::Edit;
constexpr ControlKind kList = ControlKind::List;
constexpr ControlKind kCheck = ControlKind::Check;
constexpr EnableRule kAlways = EnableRule::Always;
constexpr EnableRule kNotPlayer = EnableRule::NotPlayer;

}  // namespace

// For a list the field holds a position, so the order of entries is part of the saved settings:
// "abr" is choice 3 of the VBR list, and an entry put before it would shift that meaning.
// Localised entries count on after the built-in ones, which makes the per-core choice index 6
// after "1" to "8". Rows with localTexts need the empty braces before them, or the pairs would
// land in localEntries.
const std::vector<SettingControl> kSettingControls = {
    {IDC_VIDEO_BITRATE, kEdit, &User::iVideoBitrate, kAlways, {}},
    {IDC_VIDEO_FRAME, kEdit, &User::iVideoFrame, kAlways, {}},
    {IDC_VIDEO_WIDTH, kEdit, &User::iVideoWidth, kNotPlayer, {}},
    {IDC_VIDEO_HIGH, kEdit, &User::iVideoHigh, kNotPlayer, {}},
    {IDC_VIDEO_FILTER, kList, &User::iVideoFilter, kAlways, {}},
    {IDC_VIDEO_VID, kList, &User::iVideoVid, kNotPlayer, {"Width/Hight", "1.333", "1.4545", "1.6", "1.777", "2.35"},
     {}, {{0, IDS_VID_AS_TYPED}}},
    {IDC_VIDEO_ROTATE, kList, &User::iVideoRotate, kNotPlayer, {"0", "right90", "left90"}},
    {IDC_VIDEO_EXPAND, kCheck, &User::iVideoExpand, kNotPlayer, {}},
    {IDC_VIDEO_FULLSCREEN, kCheck, &User::iVideoFullScreen, kNotPlayer, {}},
    {IDC_AUDIO_BITRATE, kList, &User::iAudioBitrate, kAlways, {"96", "128", "256"}},
    {IDC_AUDIO_SAMPLE, kList, &User::iAudioSample, kAlways, {"16000", "22050", "24000", "32000", "44100", "48000"}},
    {IDC_AUDIO_ENCGRADE, kList, &User::iAudioEncGrade, kNotPlayer,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {IDC_AUDIO_VOLUME, kList, &User::iAudioVolume, EnableRule::VolumeStep,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
    {IDC_AUDIO_NORMVOL, kCheck, &User::iAudioNormVol, kNotPlayer, {}},
    {IDC_AUDIO_OUTMODE, kList, &User::iAudioOutMode, kNotPlayer, {"stereo", "joing-stereo", "dual channel", "mono"},
     {}, {{1, IDS_JOINT_STEREO}}},
    {IDC_AUDIO_VBR, kList, &User::iAudioVBR, kNotPlayer, {"cbr", "mt", "rh", "abr", "mtrh"}},
    {IDC_AUDIO_FILTER, kList, &User::iAudioFilter, kNotPlayer, {"MP3(lame)", "AC3(lavc)"}},
    {IDC_SUB_POS, kEdit, &User::iSubPos, kNotPlayer, {}},
    {IDC_SUB_FONTSIZE, kList, &User::iSubFontSize, kNotPlayer, {"3", "4", "5", "6"}},
    {IDC_SUB_CODEPAGE, kList, &User::iSubCodePage, kNotPlayer,
     {"0", "874", "932", "936", "949", "950", "1250", "1251", "1252", "1253", "1254", "1255", "1256", "1257",
      "1258"}},
    {IDC_SUB_BLUR, kList, &User::iSubBlur, kNotPlayer, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {IDC_SUB_OUTLINE, kList, &User::iSubOutlineWidth, kNotPlayer, {"0", "1", "2", "3", "4", "5", "6", "7", "8"}},
    {IDC_NORM_COPYVIDEO, kCheck, &User::iNormCopyVideo, kNotPlayer, {}},
    {IDC_NORM_COPYAUDIO, kCheck, &User::iNormCopyAudio, kNotPlayer, {}},
    {IDC_NORM_PRIORITY, kList, &User::iNormPriority, kNotPlayer, {"low", "normal"}},
    {IDC_NORM_MIXSUB, kCheck, &User::iNormMixSub, kNotPlayer, {}},
    {IDC_NORM_REBUILDINDEX, kCheck, &User::iNormRebuildIndex, kNotPlayer, {}},
    {IDC_NORM_SHUTDOWN, kCheck, &User::iNormShutDown, kAlways, {}},
    // In the order of WhenDone.
    {IDC_NORM_WHEN_DONE, kList, &User::iNormWhenDone, kAlways, {},
     {IDS_WHEN_DONE_SHUT_DOWN, IDS_WHEN_DONE_SLEEP, IDS_WHEN_DONE_HIBERNATE, IDS_WHEN_DONE_CLOSE}},
    {IDC_NORM_DONE_SOUND, kCheck, &User::iNormDoneSound, kAlways, {}},
    {IDC_WATCH_SUBFOLDERS, kCheck, &User::iNormWatchSubfolders, kAlways, {}},
    {IDC_NORM_KEEP_DATES, kCheck, &User::iNormKeepDates, kAlways, {}},
    {IDC_NORM_RECYCLE_SOURCE, kCheck, &User::iNormRecycleSource, kAlways, {}},
    {IDC_NORM_NODISPVIDEOINFO, kCheck, &User::iNormNoDispVideoInfo, kAlways, {}},
    // Says nothing about the output, so the player's range does not narrow it.
    {IDC_NORM_FILES_AT_ONCE, kList, &User::iNormFilesAtOnce, kAlways, {"1", "2", "3", "4", "6", "8"},
     {IDS_FILES_AT_ONCE_PER_CORE}},
};

bool IsControlEnabled(EnableRule rule, bool playerMode, bool normalVolume) {
    switch (rule) {
        case EnableRule::Always:
            return true;
        case EnableRule::NotPlayer:
            return !playerMode;
        case EnableRule::VolumeStep:
            // With player mode off and normal volume on, NotPlayer gives true but this rule gives
            // false.
            return !playerMode && !normalVolume;
    }
    // Reached only by a value outside the three enumerators; such a control stays enabled.
    return true;
}

// The limit is compared as unsigned, before the cast, so 3000000000 becomes 2147483647 and not a
// negative number.
int StoredEditValue(unsigned value) { return value > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(value); }

// Both ends belong to the range, and low must not exceed high. With the player's bitrate limits
// 200 and 500, 800 gives 500, 120 gives 200 and 500 stays.
int ClampToRange(int value, int low, int high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}
