/*
 * Holds the program's shared settings state and the rules that derive values from it. Each record
 * exists as a working and a default instance, both copied from the built-in constants and
 * independent from then on. The value lists are filled during static initialization by
 * ResetValueLists, which ResetSettingsToBuiltIn calls again. ApplyLocaleCodePage adjusts the
 * default user record and may set a list's extra slot, while ApplyVideoRatio reads the ratio list
 * and that default record to complete a size.
 */
#include "settings/VexiSettings.h"

#include <cstdlib>
#include <cstring>

// Values are matched to fields by position, so this order must follow the struct's declaration.
// Drop-down fields hold list indexes, not values: iAudioSample 4 means 44100, iAudioBitrate 1
// means 128 and iSubCodePage 3 means 936.
const tagVexiUserSetting kBuiltInUserSetting = {
    384,   // iVideoBitrate
    18,    // iVideoFrame
    1,     // iVideoExpand
    320,   // iVideoWidth
    240,   // iVideoHigh
    0,     // iVideoFullScreen
    1,     // iVideoFilter
    0,     // iVideoVid
    1,     // iVideoRotate
    1,     // iAudioBitrate
    4,     // iAudioSample
    7,     // iAudioEncGrade
    0,     // iAudioVolume
    1,     // iAudioNormVol
    0,     // iAudioOutMode
    0,     // iAudioVBR
    0,     // iAudioFilter
    85,    // iSubPos
    1,     // iSubFontSize
    3,     // iSubCodePage
    2,     // iSubBlur
    2,     // iSubOutlineWidth
    "C:\\WINDOWS\\Fonts\\SIMSUN.TTC",
    0,     // iNormCopyVideo
    0,     // iNormCopyAudio
    0,     // iNormPriority
    1,     // iNormMixSub
    0,     // iNormRebuildIndex
    0,     // iNormShutDown
    0,     // iNormNoDispVideoInfo
    "-xvidencopts max_bframes=0:nogmc:noqpel",
    1,     // iOtherEnableVexiPlayer
    kFilesAtOncePerCoreIndex,  // iNormFilesAtOnce: one file per processor core
    0,     // iNormWhenDone: shut down, as the check box alone has always meant
    1,     // iNormDoneSound
    "",    // sNormWatchFolder: no folder is watched
    0,     // iNormWatchSubfolders
    1,     // iNormKeepDates
    0,     // iNormRecycleSource: never unless asked
};

const tagVexiMainSetting kBuiltInMainSetting = {"", "[zt]"};

tagVexiUserSetting g_tagVexiUserSetting = kBuiltInUserSetting;
tagVexiUserSetting g_tagVexiUserSettingDefault = kBuiltInUserSetting;
tagVexiMainSetting g_tagVexiMainSetting = kBuiltInMainSetting;
tagVexiMainSetting g_tagVexiMainSettingDefault = kBuiltInMainSetting;
tagVexiExtParam g_tagVexiExtParam;

// The order is the meaning of iVideoFilter, and player mode offers just the leading names, so new
// names cannot be inserted freely. A name may have 19 characters at most, leaving one byte for the
// terminator.
const char g_sVideoFilterName[kVideoFilterCount][kVideoFilterNameSize] = {
    "Divx4(OpenDivx)", "Xvid",        "Divx3(MS-MPEG4 v3)", "WMV1(WMV7)",
    "WMV2(WMV8)",      "X264(H.264)", "MP43(MS-MPEG4 v3)",
};

// The per-core entry must stay last, because kFilesAtOncePerCoreIndex is computed as the count
// minus one.
const int g_iNormFilesAtOnceList[g_iNormFilesAtOnceListCount] = {1, 2, 3, 4, 6, 8, kFilesAtOncePerCore};

int g_iVideoFilterList[g_iVideoFilterListCount + 1];
int g_iVideoVidList[g_iVideoVidListCount + 1];
int g_iVideoRotateList[g_iVideoRotateListCount + 1];
int g_iAudioBitrateList[g_iAudioBitrateListCount + 1];
int g_iAudioSampleList[g_iAudioSampleListCount + 1];
int g_iAudioEncGradeList[g_iAudioEncGradeListCount + 1];
int g_iAudioVBRList[g_iAudioVBRListCount + 1];
int g_iAudioVolumeList[g_iAudioVolumeListCount + 1];
int g_iAudioOutModeList[g_iAudioOutModeListCount + 1];
int g_iAudioFilterList[g_iAudioFilterListCount + 1];
int g_iSubFontSizeList[g_iSubFontSizeListCount + 1];
int g_iSubCodePageList[g_iSubCodePageListCount + 1];
int g_iSubBlurList[g_iSubBlurListCount + 1];
int g_iSubOutlineWidthList[g_iSubOutlineWidthListCount + 1];

namespace {

template <int N>
void SetList(int (&list)[N], std::initializer_list<int> values) {
    // The values are written without a bounds check, so a caller must pass no more than N; passing
    // fewer leaves the remaining slots as they were.
    static_assert(N > 0, "a value list has at least its extra slot");
    int i = 0;
    for (int v : values) list[i++] = v;
}

// Index equals value for 0..n-1, then the extra slot.
template <int N>
void SetCountingList(int (&list)[N], int extraSlot) {
    // For g_iAudioVBRList, N is 6: slots 0 to 4 receive 0 to 4, and slot 5 receives extraSlot.
    for (int i = 0; i < N - 1; ++i) list[i] = i;
    list[N - 1] = extraSlot;
}

void ResetValueLists() {
    SetCountingList(g_iVideoFilterList, 1);
    // Ratios are width over height times 10000, so 13330 stands for 1.333. The extra slot starts
    // at 0, which ApplyVideoRatio takes as no ratio.
    SetList(g_iVideoVidList, {9990000, 13330, 14545, 16000, 17770, 23500, 0});
    SetCountingList(g_iVideoRotateList, 0);
    SetList(g_iAudioBitrateList, {96, 128, 256, 1});
    SetList(g_iAudioSampleList, {16000, 22050, 24000, 32000, 44100, 48000, 0});
    SetCountingList(g_iAudioEncGradeList, 7);
    SetCountingList(g_iAudioVBRList, 0);
    SetCountingList(g_iAudioVolumeList, 0);
    SetCountingList(g_iAudioOutModeList, 0);
    SetCountingList(g_iAudioFilterList, 0);
    SetList(g_iSubFontSizeList, {3, 4, 5, 6, 1});
    SetList(g_iSubCodePageList,
            {0, 874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 3});
    SetCountingList(g_iSubBlurList, 2);
    SetCountingList(g_iSubOutlineWidthList, 2);
}

// The lists start filled, before anything reads them.
const bool g_valueListsReady = (ResetValueLists(), true);

// Truncation toward zero, limited to the int range the record holds.
int TruncateToInt(double value) {
    // Converting a double outside int's range is undefined in C++, so both ends are caught before
    // the cast. The lower limit is written as a subtraction because 2147483648 does not fit an int
    // literal.
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

void CopyText(char (&field)[kTextCapacity], const char* text) {
    std::strncpy(field, text, kTextCapacity - 1);
    field[kTextCapacity - 1] = '\0';
}

}  // namespace

bool IsPlayerMode() { return g_tagVexiUserSetting.iOtherEnableVexiPlayer == 1; }

int FilesAtOnce(int index, int processorCount) {
    // The index is checked before the list is read.
    if (index < 0 || index >= g_iNormFilesAtOnceListCount) return 1;
    const int processors = processorCount > 1 ? processorCount : 1;
    const int value = g_iNormFilesAtOnceList[index];
    // With 4 processors, index 5 (8 files) gives 4, index 2 gives 3, and the per-core index gives
    // 4. A processor count of zero or less was already raised to 1, so the result is at least 1.
    return value == kFilesAtOncePerCore || value > processors ? processors : value;
}

WhenDone WhenDoneOf(int index) {
    // The cast relies on the enumerators running from 0 to kWhenDoneCount - 1; a new choice needs
    // the count raised too.
    if (index < 0 || index >= kWhenDoneCount) return WhenDone::ShutDown;
    return static_cast<WhenDone>(index);
}

int ValueAt(const int* list, int count, int index, int fallbackIndex) {
    // The upper bound is inclusive because the list has count + 1 elements, the last being the
    // extra slot. If the fallback is out of range as well, that slot is the answer.
    if (index >= 0 && index <= count) return list[index];
    if (fallbackIndex >= 0 && fallbackIndex <= count) return list[fallbackIndex];
    return list[count];
}

void ResetSettingsToBuiltIn() {
    (void)g_valueListsReady;
    g_tagVexiUserSetting = kBuiltInUserSetting;
    g_tagVexiUserSettingDefault = kBuiltInUserSetting;
    g_tagVexiMainSetting = kBuiltInMainSetting;
    g_tagVexiMainSettingDefault = kBuiltInMainSetting;
    g_tagVexiExtParam = tagVexiExtParam{};
    // Also clears extra slots set by the locale rule or extended parameters, so those steps must
    // be run again after a reset.
    ResetValueLists();
}

void ApplyLocaleCodePage(int codePage) {
    // Starts at the extra slot and moves only if a built-in entry matches. Code page 1252 is found
    // at index 8 and the slot stays as it is; 1361 is not listed, so the index remains 15 and the
    // slot takes 1361.
    int index = g_iSubCodePageListCount;
    for (int i = 0; i < g_iSubCodePageListCount; ++i) {
        if (g_iSubCodePageList[i] == codePage) {
            index = i;
            break;
        }
    }
    // Only the default instance changes; the working record keeps its values until something
    // copies the defaults over.
    g_tagVexiUserSettingDefault.iSubCodePage = index;
    if (index == g_iSubCodePageListCount) g_iSubCodePageList[index] = codePage;

    // 936 and 950 share one font file; every code page without a branch of its own, 949 included,
    // gets the last one.
    if (codePage == 936 || codePage == 950) {
        CopyText(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\SIMSUN.TTC");
    } else if (codePage == 932) {
        CopyText(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\msmincho.ttc");
    } else {
        CopyText(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\gulim.ttc");
    }
}

void ApplyVideoRatio(int& width, int& height, int k) {
    // A ratio index outside the list counts as "width and height as typed".
    if (k < 0 || k > g_iVideoVidListCount) k = 0;
    // Only the height is known: 240 at ratio 13330 gives 319.92, and the added 0.1 lifts it to
    // 320.02, cut to 320. Without it the shortened ratio would lose a pixel.
    if (width == 0) {
        if (height != 0) {
            const unsigned ratio = static_cast<unsigned>(g_iVideoVidList[k]);
            // Formed in 64 bits so that index 0's ratio of 999 cannot overflow.
            width = TruncateToInt(static_cast<double>(static_cast<long long>(height) * ratio) / 10000.0 + 0.1);
            return;
        }
        // Both are zero: take the default width, or 320 if that is zero too, and go on to derive
        // the height.
        width = g_tagVexiUserSettingDefault.iVideoWidth != 0 ? g_tagVexiUserSettingDefault.iVideoWidth : 320;
    }
    // Index 0 keeps a height already given. With none, it borrows entry 1's ratio, so width 320
    // gives 240.
    if (k == 0) {
        if (height != 0) return;
        k = 1;
    }
    const unsigned ratio = static_cast<unsigned>(g_iVideoVidList[k]);
    // A zero ratio (an extended entry not read yet) leaves the height as it is.
    if (ratio == 0) return;
    // For indexes above 0 this replaces even a typed height: 640 at 17770 gives 360. The product
    // is formed in 64 bits, since a large width times 10000 would overflow an int.
    height = TruncateToInt(static_cast<double>(static_cast<long long>(width) * 10000) / ratio + 0.1);
}

void KeepMainSetting(const std::string& outputFolder, const std::string& mark) {
    // Changes the working record only, not its default instance. The terminator is set by hand
    // because strncpy leaves it out for texts of 259 characters or more.
    std::strncpy(g_tagVexiMainSetting.sMainOutPath, outputFolder.c_str(), kTextCapacity - 1);
    g_tagVexiMainSetting.sMainOutPath[kTextCapacity - 1] = '\0';
    std::strncpy(g_tagVexiMainSetting.sMainSaveFlag, mark.c_str(), kTextCapacity - 1);
    g_tagVexiMainSetting.sMainSaveFlag[kTextCapacity - 1] = '\0';
}
