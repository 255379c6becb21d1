// The settings file and the shared win.ini section under Wine, with the real
// profile functions: the test program's folder is the program directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "settings/SettingsFile.h"
#include "settings/SharedProfile.h"
#include "settings/StartupSettings.h"
#include "settings/VexiSettings.h"

namespace {

// The win.ini section these tests clear, write and read back. It has to be the name the shared
// profile code uses, since ClearStores empties only this section.
constexpr char kSection[] = "ZANTOVEXIPLAYER";

std::string WinIniPath() {
    char folder[MAX_PATH] = "";
    ::GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\win.ini";
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the \r\n line ends as they are on disk; SectionKeysInFileOrder strips the
    // \r itself. A file that cannot be opened gives an empty string, not an error.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The keys of `section` in the order the file holds them.
std::vector<std::string> SectionKeysInFileOrder(const std::string& fileText, const std::string& section) {
    std::vector<std::string> keys;
    std::istringstream lines(fileText);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '[') {
            // Any header line sets the state anew, so a following section ends the wanted one. The
            // comparison is exact, including case.
            inside = line == "[" + section + "]";
            continue;
        }
        // Only the first equals sign splits the line, so "sNormAdditional=-xvidencopts
        // max_bframes=0" gives the key sNormAdditional.
        const std::size_t equals = line.find('=');
        if (inside && equals != std::string::npos) keys.push_back(line.substr(0, equals));
    }
    return keys;
}

// The main window's start-up order of the settings work, without the window.
void StartUp() {
    // The reset comes first because the records are globals that outlive a call. That lets a
    // second StartUp in one test play the next program start: what it finds again must come from a
    // store and not from memory.
    ResetSettingsToBuiltIn();
    LoadStartupSettings();
}

// Keeps tests apart that share real stores: the win.ini section, the user copy of it and the
// settings file in the program directory. The section is cleared before a test as well as after
// it, so leftovers of an aborted run do not count.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    void TearDown() override {
        ClearStores();
        ::DeleteFileA(settingsFile_.c_str());
    }

    void WriteSettingsFile(const std::string& text) {
        std::ofstream file(settingsFile_, std::ios::binary | std::ios::trunc);
        file << text;
    }

    // A null key name makes WriteProfileStringA delete the whole section. The results are ignored
    // because the section or the user file may well not exist yet.
    static void ClearStores() {
        ::WriteProfileStringA(kSection, nullptr, nullptr);
        ::DeleteFileA(SharedProfileUserFilePath().c_str());
    }

    // The name is joined without a separator, so the directory text has to end in one.
    const std::string settingsFile_ = GetProgramDirectory() + "VexiVideoSetting.ini";
};

TEST_F(SettingsFiles, OnlyVersionOnePointZeroLoadsTheFile) {
    struct Case { const char* versionLine; bool loads; };
    // The version is compared as text: "1.00" and "1" equal 1.0 as numbers and are still refused,
    // as is a missing line.
    const Case cases[] = {
        {"VEXIVIDEOVER=1.0\r\n", true},
        {"VEXIVIDEOVER=1.00\r\n", false},
        {"VEXIVIDEOVER=1\r\n", false},
        {"VEXIVIDEOVER=1.1\r\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        WriteSettingsFile(std::string("[VEXIVIDEO]\r\n") + c.versionLine +
                          "[VIDEO]\r\niVideoBitrate=500\r\n[OUTPUT]\r\nsMainSaveFlag=[mark]\r\n");
        StartUp();
        EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, c.loads ? 500 : 384) << c.versionLine;
        EXPECT_EQ(g_tagVexiUserSettingDefault.iVideoBitrate, c.loads ? 500 : 384) << c.versionLine;
        EXPECT_STREQ(g_tagVexiMainSetting.sMainSaveFlag, c.loads ? "[mark]" : "[zt]") << c.versionLine;
    }
    ::DeleteFileA(settingsFile_.c_str());
    StartUp();
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 384);
}

TEST_F(SettingsFiles, AFileWithOnlyTheVersionStillBecomesTheDefaults) {
    WriteSettingsFile("[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n");
    // StartUp is spelled out here so that a wrong working value can be slipped in before the load.
    // The locale step comes before the copy because it changes the default record.
    ResetSettingsToBuiltIn();
    InitLocaleDefaults();
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    g_tagVexiUserSetting.iVideoBitrate = 999;  // stands for any working value before the load
    LoadSettingsFile();
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 384);  // every key missing: the default's value
    EXPECT_EQ(std::memcmp(&g_tagVexiUserSetting, &g_tagVexiUserSettingDefault, sizeof g_tagVexiUserSetting), 0);
    EXPECT_FALSE(IsLanguageInUse());
}

TEST_F(SettingsFiles, EveryKeyIsReadIntoItsField) {
    WriteSettingsFile(
        "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\nVEXILANGUAGE=\r\n"
        "[VIDEO]\r\niVideoBitrate=450\r\niVideoFrame=20\r\niVideoExpand=0\r\niVideoWidth=400\r\niVideoHigh=300\r\n"
        "iVideoFullScreen=1\r\niVideoFilter=5\r\niVideoVid=0\r\niVideoRotate=2\r\n"
        "[AUDIO]\r\niAudioBitrate=2\r\niAudioSample=5\r\niAudioEncGrade=3\r\niAudioVolume=6\r\niAudioNormVol=0\r\n"
        "iAudioOutMode=3\r\niAudioVBR=4\r\niAudioFilter=1\r\n"
        "[SUBTITLE]\r\niSubPos=90\r\niSubFontSize=3\r\niSubCodePage=9\r\niSubBlur=5\r\niSubOutlineWidth=6\r\n"
        "sSubFontFile=D:\\fonts\\x.ttf\r\n"
        "[NORMAL]\r\niNormCopyVideo=1\r\niNormCopyAudio=1\r\niNormPriority=1\r\niNormMixSub=0\r\n"
        "iNormRebuildIndex=1\r\niNormShutDown=1\r\niNormNoDispVideoInfo=0\r\nsNormAdditional=-vf harddup\r\n"
        "iNormFilesAtOnce=2\r\niNormWhenDone=2\r\niNormDoneSound=0\r\niNormKeepDates=0\r\niNormRecycleSource=1\r\n"
        "[OUTPUT]\r\nsMainOutPath=D:\\out\r\nsMainSaveFlag=_p\r\n"
        "[OTHER]\r\niOtherEnableVexiPlayer=0\r\n");
    StartUp();
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    // Both arrays are matched by position, so a new field goes in at the same place in both. The
    // order differs from the file text: iOtherEnableVexiPlayer stands before iNormFilesAtOnce.
    const int ints[] = {s.iVideoBitrate, s.iVideoFrame, s.iVideoExpand, s.iVideoWidth, s.iVideoHigh,
                        s.iVideoFullScreen, s.iVideoFilter, s.iVideoVid, s.iVideoRotate, s.iAudioBitrate,
                        s.iAudioSample, s.iAudioEncGrade, s.iAudioVolume, s.iAudioNormVol, s.iAudioOutMode,
                        s.iAudioVBR, s.iAudioFilter, s.iSubPos, s.iSubFontSize, s.iSubCodePage, s.iSubBlur,
                        s.iSubOutlineWidth, s.iNormCopyVideo, s.iNormCopyAudio, s.iNormPriority, s.iNormMixSub,
                        s.iNormRebuildIndex, s.iNormShutDown, s.iNormNoDispVideoInfo, s.iOtherEnableVexiPlayer,
                        s.iNormFilesAtOnce, s.iNormWhenDone, s.iNormDoneSound, s.iNormKeepDates,
                        s.iNormRecycleSource};
    const int expected[] = {450, 20, 0, 400, 300, 1, 5, 0, 2, 2, 5, 3, 6, 0, 3, 4, 1,
                            90,  3,  9, 5,   6,   1, 1, 1, 0, 1, 1, 0, 0, 2, 2, 0, 0, 1};
    // The bound comes from ints alone, so expected must hold at least as many numbers. The index
    // in a failure message counts from 0: "field 17" is iSubPos, expected to be 90.
    for (std::size_t i = 0; i < sizeof ints / sizeof ints[0]; ++i) EXPECT_EQ(ints[i], expected[i]) << "field " << i;
    EXPECT_STREQ(s.sSubFontFile, "D:\\fonts\\x.ttf");
    EXPECT_STREQ(s.sNormAdditional, "-vf harddup");
    EXPECT_STREQ(g_tagVexiMainSetting.sMainOutPath, "D:\\out");
    EXPECT_STREQ(g_tagVexiMainSetting.sMainSaveFlag, "_p");
    EXPECT_FALSE(IsPlayerMode());
    EXPECT_FALSE(IsLanguageInUse());  // an empty language name uses no language file
}

TEST_F(SettingsFiles, LongTextsAreCutTo258Characters) {
    // The text is well past the limit and goes into one field of either record, so the cut is
    // checked for both.
    const std::string longText(400, 'a');
    WriteSettingsFile("[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n[NORMAL]\r\nsNormAdditional=" + longText +
                      "\r\n[OUTPUT]\r\nsMainOutPath=" + longText + "\r\n");
    StartUp();
    EXPECT_EQ(std::strlen(g_tagVexiUserSetting.sNormAdditional), 258u);
    EXPECT_EQ(std::strlen(g_tagVexiMainSetting.sMainOutPath), 258u);
}

TEST_F(SettingsFiles, TheShippedFileHoldsTheBuiltInDefaults) {
    // No settings file has been written at this point, so this start gives the built-in values
    // with the locale rule applied. They are copied by value because the next StartUp overwrites
    // the globals.
    StartUp();
    const tagVexiUserSetting builtIn = g_tagVexiUserSetting;
    const tagVexiMainSetting builtInMain = g_tagVexiMainSetting;
    // A failure has to stop the test: without the copied file the second start would yield the
    // built-in values again, and the comparisons below would pass without having read anything.
    ASSERT_TRUE(::CopyFileA(VEXI_DIST_SETTINGS, settingsFile_.c_str(), FALSE));
    StartUp();
    EXPECT_EQ(std::memcmp(&g_tagVexiUserSetting, &builtIn, sizeof builtIn), 0);
    EXPECT_EQ(std::memcmp(&g_tagVexiMainSetting, &builtInMain, sizeof builtInMain), 0);
    EXPECT_EQ(std::memcmp(&g_tagVexiUserSettingDefault, &builtIn, sizeof builtIn), 0);
    // The subtitle code page and font still follow the system.
    EXPECT_EQ(g_tagVexiUserSetting.iSubCodePage, ::GetACP() == 936 ? 3 : 8);
    EXPECT_FALSE(IsLanguageInUse());
}

// Integer text that is no number is read by the platform's rule; whatever it
// gives, the records hold plain numbers and the readers guard their tables.
TEST_F(SettingsFiles, BrokenIntegersAreReadByThePlatform) {
    WriteSettingsFile(
        "[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n[VIDEO]\r\niVideoBitrate=abc\r\niVideoFrame=-3\r\niVideoWidth=12x\r\n"
        "[AUDIO]\r\niAudioSample=99999999999\r\n");
    StartUp();
    // Reading stops at the first character that is no digit: "abc" has none before it and gives 0,
    // "12x" gives 12.
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 0);
    EXPECT_EQ(g_tagVexiUserSetting.iVideoWidth, 12);
    const int frame = g_tagVexiUserSetting.iVideoFrame;
    // The result for a minus sign is left to the platform, so both readings pass. The overflowing
    // sample index is only printed, for the same reason.
    EXPECT_TRUE(frame == -3 || frame == 0) << frame;
    std::printf("platform reads -3 as %d and 99999999999 as %d\n", frame, g_tagVexiUserSetting.iAudioSample);
    const int rate = ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, g_tagVexiUserSetting.iAudioSample, 4);
    EXPECT_GE(rate, 0);
}

// The keys of what a finished run does: a file older than them keeps its
// meaning (the box alone shuts down, and the sound plays), and a value outside
// the list shuts down, as the box alone did.
TEST_F(SettingsFiles, WhenDoneKeysKeepAnOldFilesMeaning) {
    // shutDown is the number as stored, while whenDone and sound are what the stored numbers mean.
    // A key left out of normal takes the built-in value.
    struct Case { const char* normal; int shutDown; WhenDone whenDone; bool sound; };
    // The odd cases follow from the integer rule: "1x" reads as 1 and means Sleep, while "sleep"
    // has no digits, reads as 0 and means ShutDown. For the sound a non-zero number counts as on,
    // so 2 plays and "off", read as 0, does not.
    const Case cases[] = {
        {"iNormShutDown=1\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=0\r\n", 0, WhenDone::ShutDown, true},
        {"", 0, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=0\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=1\r\n", 1, WhenDone::Sleep, true},
        {"iNormShutDown=1\r\niNormWhenDone=2\r\niNormDoneSound=1\r\n", 1, WhenDone::Hibernate, true},
        {"iNormShutDown=1\r\niNormWhenDone=3\r\niNormDoneSound=0\r\n", 1, WhenDone::CloseProgram, false},
        {"iNormShutDown=0\r\niNormWhenDone=1\r\niNormDoneSound=0\r\n", 0, WhenDone::Sleep, false},
        {"iNormShutDown=1\r\niNormWhenDone=4\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=-1\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=99999999999\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=sleep\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=\r\n", 1, WhenDone::ShutDown, true},
        {"iNormShutDown=1\r\niNormWhenDone=1x\r\niNormDoneSound=2\r\n", 1, WhenDone::Sleep, true},
        {"iNormDoneSound=off\r\n", 0, WhenDone::ShutDown, false},
    };
    for (const Case& c : cases) {
        WriteSettingsFile(std::string("[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n[NORMAL]\r\n") + c.normal);
        StartUp();
        const tagVexiUserSetting& s = g_tagVexiUserSetting;
        EXPECT_EQ(s.iNormShutDown, c.shutDown) << c.normal;
        EXPECT_EQ(WhenDoneOf(s.iNormWhenDone), c.whenDone) << c.normal << " read as " << s.iNormWhenDone;
        EXPECT_EQ(s.iNormDoneSound != 0, c.sound) << c.normal << " read as " << s.iNormDoneSound;
        // Restore defaults brings back what the file said.
        EXPECT_EQ(g_tagVexiUserSettingDefault.iNormWhenDone, s.iNormWhenDone) << c.normal;
        EXPECT_EQ(g_tagVexiUserSettingDefault.iNormDoneSound, s.iNormDoneSound) << c.normal;
    }
}

TEST_F(SettingsFiles, TheSharedSectionWinsOverTheFileButNotOverTheDefaults) {
    WriteSettingsFile("[VEXIVIDEO]\r\nVEXIVIDEOVER=1.0\r\n[VIDEO]\r\niVideoBitrate=500\r\n"
                      "[OTHER]\r\niOtherEnableVexiPlayer=0\r\n");
    ::WriteProfileStringA(kSection, "VEXIVIDEOVER", "1.0");
    ::WriteProfileStringA(kSection, "iVideoBitrate", "256");
    ::WriteProfileStringA(kSection, "iOtherEnableVexiPlayer", "1");
    // The file and the section disagree on both keys: 500 against 256 and 0 against 1. Start-up
    // applies the section to the working record only, so the default record still holds the file's
    // values.
    StartUp();
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 256);
    EXPECT_EQ(g_tagVexiUserSettingDefault.iVideoBitrate, 500);
    EXPECT_TRUE(IsPlayerMode());
    EXPECT_EQ(g_tagVexiUserSettingDefault.iOtherEnableVexiPlayer, 0);
    // Keys missing from the section keep the settings file's values.
    EXPECT_EQ(g_tagVexiUserSetting.iVideoFrame, 18);
}

TEST_F(SettingsFiles, ASectionWithoutTheRightVersionIsIgnored) {
    // The cast gives the list its element type: a bare nullptr beside string literals would leave
    // the type undeducible.
    for (const char* version : {static_cast<const char*>(nullptr), "1.00", "2.0"}) {
        ClearStores();
        if (version != nullptr) ::WriteProfileStringA(kSection, "VEXIVIDEOVER", version);
        ::WriteProfileStringA(kSection, "iVideoBitrate", "256");
        StartUp();
        EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 384) << (version ? version : "no version");
    }
}

TEST_F(SettingsFiles, TheFirstCloseWritesAllElevenKeysVersionFirst) {
    StartUp();
    std::strcpy(g_tagVexiMainSetting.sMainOutPath, "D:\\videos");
    g_tagVexiUserSetting.iAudioSample = 2;
    SaveSharedProfile();

    // The section did not exist before the save, so the file shows the order in which the keys
    // were written: the version, then the ten shared fields. Keys already present would keep their
    // old places.
    const std::vector<std::string> keys = SectionKeysInFileOrder(ReadWholeFile(WinIniPath()), kSection);
    const std::vector<std::string> expected = {
        "VEXIVIDEOVER", "sMainOutPath", "sMainSaveFlag", "iVideoBitrate", "iVideoFrame", "iVideoFilter",
        "iAudioBitrate", "iAudioSample", "sSubFontFile", "sNormAdditional", "iOtherEnableVexiPlayer"};
    EXPECT_EQ(keys, expected);
    char value[64] = "";
    ::GetProfileStringA(kSection, "VEXIVIDEOVER", "", value, sizeof value);
    EXPECT_STREQ(value, "1.0");
    EXPECT_FALSE(FileExists(SharedProfileUserFilePath()));  // win.ini took it

    // This resets the records first, so the path and the index 2 can only have come back out of
    // win.ini.
    StartUp();  // the next start
    EXPECT_STREQ(g_tagVexiMainSetting.sMainOutPath, "D:\\videos");
    EXPECT_EQ(g_tagVexiUserSetting.iAudioSample, 2);
}

// Stands in for a win.ini the user may not write (a standard user without file
// virtualization): a folder of that name makes every write fail.
class UnwritableWinIni {
public:
    // The real file is moved aside rather than deleted, so its content can come back. It has to
    // move first, since a folder cannot be created while a file holds the name.
    UnwritableWinIni() : path_(WinIniPath()), saved_(path_ + ".vexi-test") {
        ::MoveFileA(path_.c_str(), saved_.c_str());
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    // Undoes the steps in reverse: the folder must go before the file can take its name back.
    // Being a destructor, it also runs when an ASSERT leaves the test early.
    ~UnwritableWinIni() {
        ::RemoveDirectoryA(path_.c_str());
        ::MoveFileA(saved_.c_str(), path_.c_str());
    }
    // A copy would run the restore a second time, on a win.ini already put back.
    UnwritableWinIni(const UnwritableWinIni&) = delete;
    UnwritableWinIni& operator=(const UnwritableWinIni&) = delete;

private:
    std::string path_;
    std::string saved_;
};

TEST_F(SettingsFiles, AnUnwritableWinIniLeavesTheSectionInTheUserFile) {
    StartUp();
    g_tagVexiUserSetting.iVideoBitrate = 222;
    std::strcpy(g_tagVexiUserSetting.sNormAdditional, "-vf harddup");
    {
        UnwritableWinIni locked;
        // Shows that the block works before the test relies on it; if this write got through, the
        // save below could go to win.ini and not to the user file.
        EXPECT_FALSE(::WriteProfileStringA(kSection, "probe", "1"));
        SaveSharedProfile();
        ASSERT_TRUE(FileExists(SharedProfileUserFilePath()));
        const std::vector<std::string> keys =
            SectionKeysInFileOrder(ReadWholeFile(SharedProfileUserFilePath()), kSection);
        // This stops the test instead of going on, because front() on an empty list is undefined.
        // Eleven is the version plus the ten shared fields.
        ASSERT_EQ(keys.size(), 11u);
        EXPECT_EQ(keys.front(), "VEXIVIDEOVER");

        StartUp();  // the next start, win.ini still locked
        // The user copy plays the part of the section: it changes the working record to 222 and
        // leaves the default at 384.
        EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 222);
        EXPECT_STREQ(g_tagVexiUserSetting.sNormAdditional, "-vf harddup");
        EXPECT_EQ(g_tagVexiUserSettingDefault.iVideoBitrate, 384);
    }
    // Once win.ini can be written again it holds the section, and the user copy steps aside.
    g_tagVexiUserSetting.iVideoBitrate = 333;
    SaveSharedProfile();
    StartUp();
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 333);
    // Asked from win.ini directly, past the loader, to show that 333 is stored there and not just
    // in the user copy. A missing key would give 0.
    EXPECT_EQ(::GetProfileIntA(kSection, "iVideoBitrate", 0), 333u);
}

}  // namespace
