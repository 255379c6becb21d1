/*
 * Checks the built-in settings and the rules that turn stored indexes into usable values: list
 * lookups, files at once, the action after a run, the locale's code page and font, and the picture
 * size from a ratio. The tables try indexes inside, at the edge of and outside the lists, since a
 * settings file can hold any number. The default record and the lists' extra slots are globals
 * that some of these rules read or write, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "settings/VexiSettings.h"

namespace {

class SettingsRecords : public ::testing::Test {
protected:
    // Tests change the default record, and one leaves its width at 0, so the next must not start
    // from what the last one left.
    void SetUp() override { ResetSettingsToBuiltIn(); }
};

TEST_F(SettingsRecords, BuiltInDefaultsTargetThePlayer) {
    const tagVexiUserSetting& s = kBuiltInUserSetting;
    EXPECT_EQ(s.iVideoBitrate, 384);
    EXPECT_EQ(s.iVideoFrame, 18);
    EXPECT_EQ(s.iVideoWidth, 320);
    EXPECT_EQ(s.iVideoHigh, 240);
    EXPECT_EQ(s.iVideoFilter, 1);
    EXPECT_EQ(s.iVideoRotate, 1);
    // The audio and font size fields hold list indexes, not values, so the defaults are checked
    // through their lists.
    EXPECT_EQ(g_iAudioSampleList[s.iAudioSample], 44100);
    EXPECT_EQ(g_iAudioBitrateList[s.iAudioBitrate], 128);
    EXPECT_EQ(g_iSubFontSizeList[s.iSubFontSize], 4);
    EXPECT_EQ(s.iSubPos, 85);
    EXPECT_STREQ(s.sSubFontFile, "C:\\WINDOWS\\Fonts\\SIMSUN.TTC");
    EXPECT_STREQ(s.sNormAdditional, "-xvidencopts max_bframes=0:nogmc:noqpel");
    EXPECT_EQ(s.iOtherEnableVexiPlayer, 1);
    // One file per processor: the encoder uses about one.
    EXPECT_EQ(FilesAtOnce(s.iNormFilesAtOnce, 8), 8);
    EXPECT_EQ(FilesAtOnce(s.iNormFilesAtOnce, 1), 1);
    EXPECT_EQ(s.iNormShutDown, 0);
    EXPECT_EQ(WhenDoneOf(s.iNormWhenDone), WhenDone::ShutDown);  // what the check box alone meant
    EXPECT_EQ(s.iNormDoneSound, 1);
    EXPECT_STREQ(s.sNormWatchFolder, "");  // no folder is watched
    EXPECT_EQ(s.iNormWatchSubfolders, 0);
    EXPECT_EQ(s.iNormKeepDates, 1);
    EXPECT_EQ(s.iNormRecycleSource, 0);
    EXPECT_STREQ(kBuiltInMainSetting.sMainOutPath, "");
    EXPECT_STREQ(kBuiltInMainSetting.sMainSaveFlag, "[zt]");
    EXPECT_STREQ(g_sVideoFilterName[2], "Divx3(MS-MPEG4 v3)");
    EXPECT_STREQ(g_sVideoFilterName[6], "MP43(MS-MPEG4 v3)");
}

TEST_F(SettingsRecords, ValueListsEndInTheirExtraSlot) {
    struct Case { const int* list; int count; int last; int slot; };
    // The count leaves out the extra slot, which lies right behind it: the sample list has count
    // 6, so entry 5 is 48000 and entry 6 is the slot, starting at 0.
    const Case cases[] = {
        {g_iVideoFilterList, g_iVideoFilterListCount, 6, 1},
        {g_iVideoVidList, g_iVideoVidListCount, 23500, 0},
        {g_iVideoRotateList, g_iVideoRotateListCount, 2, 0},
        {g_iAudioBitrateList, g_iAudioBitrateListCount, 256, 1},
        {g_iAudioSampleList, g_iAudioSampleListCount, 48000, 0},
        {g_iAudioEncGradeList, g_iAudioEncGradeListCount, 9, 7},
        {g_iAudioVBRList, g_iAudioVBRListCount, 4, 0},
        {g_iAudioVolumeList, g_iAudioVolumeListCount, 10, 0},
        {g_iAudioOutModeList, g_iAudioOutModeListCount, 3, 0},
        {g_iAudioFilterList, g_iAudioFilterListCount, 1, 0},
        {g_iSubFontSizeList, g_iSubFontSizeListCount, 6, 1},
        {g_iSubCodePageList, g_iSubCodePageListCount, 1258, 3},
        {g_iSubBlurList, g_iSubBlurListCount, 8, 2},
        {g_iSubOutlineWidthList, g_iSubOutlineWidthListCount, 8, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.list[c.count - 1], c.last);
        EXPECT_EQ(c.list[c.count], c.slot);
    }
}

TEST_F(SettingsRecords, ValueAtNeverLeavesTheList) {
    // The last argument is a fallback index, not a fallback value: index 7 lies past the extra
    // slot, so entry 4 is returned. In the same way INT_MAX with fallback 3 gives entry 3, code
    // page 936.
    EXPECT_EQ(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, 4, 4), 44100);
    EXPECT_EQ(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, 6, 4), 0);  // the extra slot
    EXPECT_EQ(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, 7, 4), 44100);
    EXPECT_EQ(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, -1, 4), 44100);
    EXPECT_EQ(ValueAt(g_iSubCodePageList, g_iSubCodePageListCount, INT_MAX, 3), 936);
}

TEST_F(SettingsRecords, FilesAtOnceFollowsItsListAndTheProcessors) {
    struct Case { int index; int processors; int files; };
    // The index picks a number from the list, which is cut to the processor count but not below 1:
    // index 5 asks for 8 and gets 6 on six processors, and index 0 with no processors still gives
    // 1.
    const Case cases[] = {
        {0, 8, 1}, {1, 8, 2}, {2, 8, 3}, {3, 8, 4}, {4, 8, 6}, {5, 8, 8},
        {6, 2, 2}, {6, 12, 12}, {6, 1, 1}, {6, 0, 1},  // one per core; a count the system did not give is 1
        {2, 2, 2}, {5, 2, 2}, {3, 1, 1}, {5, 6, 6},    // never more than the processors
        {0, 0, 1},
        {7, 4, 1}, {-1, 4, 1}, {INT_MAX, 4, 1},        // outside the list: one at a time
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilesAtOnce(c.index, c.processors), c.files) << c.index << " with " << c.processors;
    }
}

TEST_F(SettingsRecords, WhenDoneFollowsItsListAndShutsDownOutsideIt) {
    struct Case { int index; WhenDone choice; };
    const Case cases[] = {
        {0, WhenDone::ShutDown}, {1, WhenDone::Sleep}, {2, WhenDone::Hibernate}, {3, WhenDone::CloseProgram},
        {4, WhenDone::ShutDown}, {-1, WhenDone::ShutDown}, {INT_MAX, WhenDone::ShutDown}, {INT_MIN, WhenDone::ShutDown},
    };
    for (const Case& c : cases) EXPECT_EQ(WhenDoneOf(c.index), c.choice) << c.index;
}

TEST_F(SettingsRecords, LocaleRuleChoosesCodePageIndexAndFont) {
    struct Case { int codePage; int index; const char* font; };
    const Case cases[] = {
        {936, 3, "C:\\WINDOWS\\Fonts\\SIMSUN.TTC"},
        {950, 5, "C:\\WINDOWS\\Fonts\\SIMSUN.TTC"},
        {932, 2, "C:\\WINDOWS\\Fonts\\msmincho.ttc"},
        {949, 4, "C:\\WINDOWS\\Fonts\\gulim.ttc"},
        {1252, 8, "C:\\WINDOWS\\Fonts\\gulim.ttc"},
    };
    for (const Case& c : cases) {
        ResetSettingsToBuiltIn();
        ApplyLocaleCodePage(c.codePage);
        EXPECT_EQ(g_tagVexiUserSettingDefault.iSubCodePage, c.index) << c.codePage;
        EXPECT_STREQ(g_tagVexiUserSettingDefault.sSubFontFile, c.font) << c.codePage;
        // A listed code page does not need the extra slot, which keeps its starting 3.
        EXPECT_EQ(g_iSubCodePageList[15], 3) << c.codePage;
    }
}

TEST_F(SettingsRecords, CodePageOutsideTheListGoesToTheExtraSlot) {
    ApplyLocaleCodePage(65001);
    // 65001 is not in the list, so it is stored in the extra slot and the index points there; a
    // lookup by index 15 then gives the real code page.
    EXPECT_EQ(g_tagVexiUserSettingDefault.iSubCodePage, 15);
    EXPECT_EQ(g_iSubCodePageList[15], 65001);
    EXPECT_STREQ(g_tagVexiUserSettingDefault.sSubFontFile, "C:\\WINDOWS\\Fonts\\gulim.ttc");
}

TEST_F(SettingsRecords, VideoRatioExamples) {
    struct Case { int width, height, k, expectWidth, expectHeight; };
    // k is an index into the ratio list, whose entries are ratios times 10000: with k 5 the height
    // is 320 * 10000 / 23500, cut to 136. With a ratio chosen the width wins, so 320x200 with k 4
    // becomes 320x180, while k 0 keeps both as typed.
    const Case cases[] = {
        {320, 0, 1, 320, 240},   {320, 0, 2, 320, 220},   {320, 0, 3, 320, 200},
        {320, 0, 4, 320, 180},   {320, 0, 5, 320, 136},   {0, 240, 1, 320, 240},
        {0, 240, 4, 426, 240},   {320, 0, 0, 320, 240},   {320, 200, 0, 320, 200},
        {320, 200, 4, 320, 180}, {0, 0, 2, 320, 220},
    };
    for (const Case& c : cases) {
        int w = c.width, h = c.height;
        ApplyVideoRatio(w, h, c.k);
        EXPECT_EQ(w, c.expectWidth) << c.width << "x" << c.height << " k=" << c.k;
        EXPECT_EQ(h, c.expectHeight) << c.width << "x" << c.height << " k=" << c.k;
    }
}

TEST_F(SettingsRecords, VideoRatioBoundsItsArithmetic) {
    // Index 0 with only a height multiplies by 999: never wraps around.
    int w = 0, h = 3000000;
    // 3000000 * 999 is 2997000000, more than an int can hold, so the width stops at INT_MAX. The
    // smaller height below gives 4800 * 999 = 4795200, which fits and stays exact.
    ApplyVideoRatio(w, h, 0);
    EXPECT_EQ(w, INT_MAX);
    EXPECT_EQ(h, 3000000);
    w = 0, h = 4800;
    ApplyVideoRatio(w, h, 0);
    EXPECT_EQ(w, 4795200);

    // The extended ratio slot still at 0: no division by zero, height kept.
    w = 320, h = 0;
    ApplyVideoRatio(w, h, 6);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 0);

    // An extended ratio that was read: used like the built-in ones.
    g_iVideoVidList[6] = 20000;
    // w and h still hold 320 and 0 from the step before, so the height is 320 * 10000 / 20000 =
    // 160.
    ApplyVideoRatio(w, h, 6);
    EXPECT_EQ(h, 160);

    // A ratio index outside the list acts as "width and height as typed".
    w = 320, h = 200;
    ApplyVideoRatio(w, h, 99);
    EXPECT_EQ(h, 200);
    w = 320, h = 0;
    ApplyVideoRatio(w, h, -5);
    EXPECT_EQ(h, 240);
}

TEST_F(SettingsRecords, DefaultWidthFeedsAnEmptyPair) {
    g_tagVexiUserSettingDefault.iVideoWidth = 400;
    int w = 0, h = 0;
    // With both sizes empty the width comes from the default record and the height follows from
    // it: 400 at ratio index 1 gives 300.
    ApplyVideoRatio(w, h, 1);
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 300);
    // A default width of 0 cannot fill the pair either, so 320 takes its place.
    g_tagVexiUserSettingDefault.iVideoWidth = 0;
    w = 0, h = 0;
    ApplyVideoRatio(w, h, 1);
    EXPECT_EQ(w, 320);
}

}  // namespace
