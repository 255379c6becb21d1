// The settings records, their defaults, the value lists of the drop-down choices
// and the width/height completion. Plain data, shared by the whole program.
// No Win32 here: the locale query lives in LocaleDefaults.cpp.
#pragma once

#include <cstddef>
#include <string>

// Capacity of every text field and path buffer: 259 characters and the terminator.
constexpr int kTextCapacity = 260;

struct tagVexiUserSetting {
    int iVideoBitrate;
    int iVideoFrame;
    int iVideoExpand;
    int iVideoWidth;
    int iVideoHigh;
    int iVideoFullScreen;
    int iVideoFilter;
    int iVideoVid;
    int iVideoRotate;
    int iAudioBitrate;
    int iAudioSample;
    int iAudioEncGrade;
    int iAudioVolume;
    int iAudioNormVol;
    int iAudioOutMode;
    int iAudioVBR;
    int iAudioFilter;
    int iSubPos;
    int iSubFontSize;
    int iSubCodePage;
    int iSubBlur;
    int iSubOutlineWidth;
    char sSubFontFile[kTextCapacity];
    int iNormCopyVideo;
    int iNormCopyAudio;
    int iNormPriority;
    int iNormMixSub;
    int iNormRebuildIndex;
    int iNormShutDown;
    int iNormNoDispVideoInfo;
    char sNormAdditional[kTextCapacity];
    int iOtherEnableVexiPlayer;
    int iNormFilesAtOnce;  // index into g_iNormFilesAtOnceList
    int iNormWhenDone;     // what iNormShutDown does, by WhenDoneOf
    int iNormDoneSound;    // 0/1: the system's notification sound when a run has finished
    char sNormWatchFolder[kTextCapacity];  // the folder whose new video files are converted; empty: none
    int iNormWatchSubfolders;              // 0/1: its subfolders too
    int iNormKeepDates;      // 0/1: a converted output takes its source's creation and write times
    int iNormRecycleSource;  // 0/1: a converted file's source goes to the Recycle Bin
};

struct tagVexiMainSetting {
    char sMainOutPath[kTextCapacity];
    char sMainSaveFlag[kTextCapacity];
};

// Texts of the extended parameter file, one per extendable list.
struct tagVexiExtParam {
    std::string sVideoFilter;
    std::string sVideoVid;
    std::string sVideoRotate;
    std::string sAudioBitrate;
    std::string sAudioSample;
    std::string sAudioEncGrade;
    std::string sAudioVolume;
    std::string sAudioOutMode;
    std::string sAudioVBR;
    std::string sAudioFilter;
    std::string sSubFontSize;
    std::string sSubCodePage;
    std::string sSubBlur;
    std::string sSubOutlineWidth;
};

extern tagVexiUserSetting g_tagVexiUserSetting;
extern tagVexiUserSetting g_tagVexiUserSettingDefault;
extern tagVexiMainSetting g_tagVexiMainSetting;
extern tagVexiMainSetting g_tagVexiMainSettingDefault;
extern tagVexiExtParam g_tagVexiExtParam;

// The built-in values, as the program starts (before the locale rule).
extern const tagVexiUserSetting kBuiltInUserSetting;
extern const tagVexiMainSetting kBuiltInMainSetting;

// Player mode: iOtherEnableVexiPlayer equal to 1.
bool IsPlayerMode();

// The main window's output folder and mark into g_tagVexiMainSetting, each
// cut to 259 characters, so that the shared profile keeps them.
void KeepMainSetting(const std::string& outputFolder, const std::string& mark);

// Built-in codec names, index = iVideoFilter.
constexpr int kVideoFilterCount = 7;
constexpr int kVideoFilterNameSize = 20;
extern const char g_sVideoFilterName[kVideoFilterCount][kVideoFilterNameSize];
// Codec names offered in player mode.
constexpr int kPlayerVideoFilterCount = 2;

// Value lists: N built-in values followed by one extra slot (index N) that the
// extended parameter file may set.
constexpr int g_iVideoFilterListCount = 7;
extern int g_iVideoFilterList[g_iVideoFilterListCount + 1];
constexpr int g_iVideoVidListCount = 6;
extern int g_iVideoVidList[g_iVideoVidListCount + 1];
constexpr int g_iVideoRotateListCount = 3;
extern int g_iVideoRotateList[g_iVideoRotateListCount + 1];
constexpr int g_iAudioBitrateListCount = 3;
extern int g_iAudioBitrateList[g_iAudioBitrateListCount + 1];
constexpr int g_iAudioSampleListCount = 6;
extern int g_iAudioSampleList[g_iAudioSampleListCount + 1];
constexpr int g_iAudioEncGradeListCount = 10;
extern int g_iAudioEncGradeList[g_iAudioEncGradeListCount + 1];
constexpr int g_iAudioVBRListCount = 5;
extern int g_iAudioVBRList[g_iAudioVBRListCount + 1];
constexpr int g_iAudioVolumeListCount = 11;
extern int g_iAudioVolumeList[g_iAudioVolumeListCount + 1];
constexpr int g_iAudioOutModeListCount = 4;
extern int g_iAudioOutModeList[g_iAudioOutModeListCount + 1];
constexpr int g_iAudioFilterListCount = 2;
extern int g_iAudioFilterList[g_iAudioFilterListCount + 1];
constexpr int g_iSubFontSizeListCount = 4;
extern int g_iSubFontSizeList[g_iSubFontSizeListCount + 1];
constexpr int g_iSubCodePageListCount = 15;
extern int g_iSubCodePageList[g_iSubCodePageListCount + 1];
constexpr int g_iSubBlurListCount = 9;
extern int g_iSubBlurList[g_iSubBlurListCount + 1];
constexpr int g_iSubOutlineWidthListCount = 9;
extern int g_iSubOutlineWidthList[g_iSubOutlineWidthListCount + 1];

// How many files convert at once, by index: 1, 2, 3, 4, 6, 8 and one per core
// (0 in the list). No extended entry.
constexpr int g_iNormFilesAtOnceListCount = 7;
extern const int g_iNormFilesAtOnceList[g_iNormFilesAtOnceListCount];
constexpr int kFilesAtOncePerCore = 0;
// The index of "one per core", the default: the encoder uses about one processor.
constexpr int kFilesAtOncePerCoreIndex = g_iNormFilesAtOnceListCount - 1;

// The number of files to convert at once for index `index` of
// g_iNormFilesAtOnceList on a computer with `processorCount` processors,
// never more than the processors: encoders that outnumber them only slow each
// other down. An index outside the list (a hand-edited file) gives 1, one
// file at a time.
int FilesAtOnce(int index, int processorCount);

// What a finished run does when iNormShutDown is set, by the index of its
// list. Every choice but closing the program comes after the countdown.
enum class WhenDone { ShutDown, Sleep, Hibernate, CloseProgram };
constexpr int kWhenDoneCount = 4;

// The choice at `index`. An index outside the list (a hand-edited file) shuts
// down: what the check box has meant on its own.
WhenDone WhenDoneOf(int index);

// Reads a value list of `count` built-in entries plus the extra slot at `index`.
// An index outside 0..count (possible only through a hand-edited file) reads the
// entry at `fallbackIndex` instead, so no table is ever read out of bounds.
int ValueAt(const int* list, int count, int index, int fallbackIndex);

// Puts every record, list slot and extended text back to its start-of-process state.
void ResetSettingsToBuiltIn();

// Locale rule for a given ANSI code page number: default iSubCodePage, default
// font file and, for a code page outside the list, the list's extra slot.
void ApplyLocaleCodePage(int codePage);

// Asks the system for the user's default ANSI code page and applies the locale rule.
void InitLocaleDefaults();

// Completes or recomputes width and height from ratio index k of g_iVideoVidList.
void ApplyVideoRatio(int& width, int& height, int k);
