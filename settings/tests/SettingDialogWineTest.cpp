// The advanced settings dialog under Wine: the real template, driven by a
// script inside its own modal loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "dialogkit/testing/ControlDump.h"
#include "dialogkit/testing/WindowScript.h"
#include "resources/resource.h"
#include "settings/SettingControls.h"
#include "settings/VexiSettingDlg.h"
#include "settings/VexiSettings.h"

namespace {

// The dialog with its control helpers open to the test.
class TestedSettingDlg : public CVexiSettingDlg {
public:
    using CDialog::IsChecked;
    using CDialog::Item;
    using CDialog::ItemText;
    using CDialog::ListEntryCount;
    using CDialog::SelectedListEntry;
    using CDialog::SetItemText;

    HWND Window() const { return GetSafeHwnd(); }
    // CB_GETLBTEXT is given no buffer length, so an entry must stay shorter than the 512 bytes of
    // the buffer. The buffer starts as an empty string, so an index outside the list reads as an
    // empty entry.
    std::string Entry(int id, int index) const {
        char text[512] = "";
        ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return text;
    }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    // BM_CLICK presses the button as the mouse would: a check box flips, and the dialog gets its
    // BN_CLICKED before SendMessage returns. A script can therefore check the effect on the very
    // next line.
    void Click(int id) { ::SendMessageA(Item(id), BM_CLICK, 0, 0); }
    // CB_SETCURSEL alone changes the selection without telling the dialog, so the notification is
    // sent by hand afterwards. Use this where the dialog has to react to the choice; scripts that
    // only need Confirm to read a selection send a bare CB_SETCURSEL.
    void Choose(int listId, int index) {
        ::SendMessageA(Item(listId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageA(Window(), WM_COMMAND, MAKEWPARAM(listId, CBN_SELENDOK), reinterpret_cast<LPARAM>(Item(listId)));
    }
    void Confirm() { Click(IDC_SETTING_CONFIRM); }
    void Cancel() { Click(IDC_SETTING_CANCEL); }
};

// Opens the dialog, runs `script` inside it; the script ends the dialog.
INT_PTR RunDialog(const std::function<void(TestedSettingDlg&)>& script) {
    // Each call builds a new dialog object, so what one opening leaves for the next is in the
    // global records and in files, not in the window. The modal result is handed back, which lets
    // a test tell IDOK from IDCANCEL.
    TestedSettingDlg dialog;
    return RunScripted(dialog, {[&]() -> bool {
        script(dialog);
        return true;
    }});
}

// The built-in settings, in player or free mode as a settings file would set it.
void StartWithBuiltInSettings(bool playerMode) {
    // The order matters. The reset comes first because it would wipe what follows; the locale step
    // then fills the code page and font of the default record, and the mode is set on top.
    ResetSettingsToBuiltIn();
    InitLocaleDefaults();
    // The mode goes into the default record first. Restore defaults brings that record back, so a
    // script that clicks it stays in the mode the test began with.
    g_tagVexiUserSettingDefault.iOtherEnableVexiPlayer = playerMode ? 1 : 0;
    // Copied only now, so that the user's record includes the locale values and the mode. A test
    // that wants a different stored value must set it after this function, or the copy overwrites
    // it.
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    g_tagVexiMainSetting = g_tagVexiMainSettingDefault;
}

// Every test starts in player mode with built-in settings. Those that need the full lists or the
// enabled controls of free mode call StartWithBuiltInSettings(false) themselves.
class SettingDialog : public ::testing::Test {
protected:
    void SetUp() override { StartWithBuiltInSettings(true); }
    // The file extends the lists of whichever dialog opens while it exists, so it must not outlive
    // its test. When no file was written, the call simply fails and nothing depends on it.
    void TearDown() override { ::DeleteFileA(extFile_.c_str()); }

    // Callers pass only the key lines, each ending in \r\n; the section heading is put in front
    // here. Binary mode keeps those line ends as they are, and the stream closes on return, so the
    // file is complete before a dialog opens.
    void WriteExtFile(const std::string& text) {
        std::ofstream file(extFile_, std::ios::binary | std::ios::trunc);
        file << "[VEXIEXTPARAM]\r\n" << text;
    }

    // The file name is appended directly, so the directory has to come with its trailing
    // separator.
    const std::string extFile_ = GetProgramDirectory() + "VEXIEXTPARAM.ini";
};

TEST_F(SettingDialog, TemplateHoldsEveryControlInTabOrderAtItsPlace) {
    RunDialog([](TestedSettingDlg& d) {
        HWND window = d.Window();
        // Wine keeps an ANSI dialog's caption in the ANSI code page: Chinese survives only under 936.
        if (::GetACP() == 936) {
            wchar_t caption[32] = L"";
            ::GetWindowTextW(window, caption, 32);
            EXPECT_STREQ(caption, L"高级设置");
        }
        // In player mode, as the fixture opens it; the font browser is enabled by
        // the rules but stays hidden.
        ExpectControlsAsIn(window, "settings/tests/SettingDialogControls.txt", Labels::LeftOut);
        d.Cancel();
    });
}

TEST_F(SettingDialog, ListsHoldTheirBuiltInEntries) {
    StartWithBuiltInSettings(false);
    RunDialog([](TestedSettingDlg& d) {
        // Walking the table of controls means that a list added there is checked here without a
        // change to the test.
        for (const SettingControl& control : kSettingControls) {
            // The codec list is left out because its length depends on the mode: seven entries
            // here, two in player mode. It is checked by hand below.
            if (control.kind != ControlKind::List || control.id == IDC_VIDEO_FILTER) continue;
            const std::size_t builtIn = control.entries.size();
            // A list holds its fixed entries first and the translated ones after them, so
            // translated text i stands at index builtIn + i.
            ASSERT_EQ(d.ListEntryCount(control.id), static_cast<int>(builtIn + control.localEntries.size()))
                << control.id;
            for (std::size_t i = 0; i < builtIn; ++i) {
                EXPECT_EQ(d.Entry(control.id, static_cast<int>(i)), control.entries[i]) << control.id;
            }
            // The string table's texts, which a language file relabels.
            for (std::size_t i = 0; i < control.localEntries.size(); ++i) {
                const std::string text = LoadLocalText(control.localEntries[i]);
                // If a text were missing, the loaded string and the list entry could both be empty
                // and still compare equal, so emptiness is checked separately.
                EXPECT_FALSE(text.empty()) << control.id;
                EXPECT_EQ(d.Entry(control.id, static_cast<int>(builtIn + i)), text) << control.id;
            }
        }
        EXPECT_EQ(d.Entry(IDC_VIDEO_VID, 0), "Width/Hight");
        EXPECT_EQ(d.Entry(IDC_SUB_CODEPAGE, 14), "1258");
        ASSERT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 7);
        EXPECT_EQ(d.Entry(IDC_VIDEO_FILTER, 6), "MP43(MS-MPEG4 v3)");
        // The record shows: Xvid, 44100 Hz, the options text.
        EXPECT_EQ(d.SelectedListEntry(IDC_VIDEO_FILTER), 1);
        EXPECT_EQ(d.SelectedListEntry(IDC_AUDIO_SAMPLE), 4);
        EXPECT_EQ(d.ItemText(IDC_NORM_ADDITIONAL), "-xvidencopts max_bframes=0:nogmc:noqpel");
        EXPECT_EQ(d.ItemText(IDC_VIDEO_BITRATE), "384");
        d.Cancel();
    });
}

TEST_F(SettingDialog, PlayerModeNarrowsTheChoices) {
    RunDialog([](TestedSettingDlg& d) {
        // The two codecs left keep Xvid at index 1, where free mode has it too, so a stored 1
        // means Xvid in both modes.
        ASSERT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 2);
        EXPECT_EQ(d.Entry(IDC_VIDEO_FILTER, 0), "Divx4(OpenDivx)");
        EXPECT_EQ(d.Entry(IDC_VIDEO_FILTER, 1), "Xvid");
        // Bit rate and frame rate stay open for typing in player mode; their limits are applied on
        // Confirm, as the next test shows. A control whose mode rule changes has to move between
        // these two arrays.
        const int enabled[] = {IDC_VIDEO_BITRATE, IDC_VIDEO_FRAME,    IDC_VIDEO_FILTER,    IDC_AUDIO_BITRATE,
                               IDC_AUDIO_SAMPLE,  IDC_SUB_FONTFILE,   IDC_NORM_SHUTDOWN,   IDC_NORM_NODISPVIDEOINFO,
                               IDC_NORM_ADDITIONAL, IDC_NORM_FILES_AT_ONCE, IDC_NORM_WHEN_DONE, IDC_NORM_DONE_SOUND};
        const int disabled[] = {IDC_VIDEO_WIDTH,    IDC_VIDEO_HIGH,     IDC_VIDEO_EXPAND,      IDC_VIDEO_FULLSCREEN,
                                IDC_VIDEO_VID,      IDC_VIDEO_ROTATE,   IDC_AUDIO_ENCGRADE,    IDC_AUDIO_VOLUME,
                                IDC_AUDIO_OUTMODE,  IDC_AUDIO_VBR,      IDC_AUDIO_FILTER,      IDC_AUDIO_NORMVOL,
                                IDC_SUB_POS,        IDC_SUB_FONTSIZE,   IDC_SUB_CODEPAGE,      IDC_SUB_BLUR,
                                IDC_SUB_OUTLINE,    IDC_NORM_COPYVIDEO, IDC_NORM_COPYAUDIO,    IDC_NORM_PRIORITY,
                                IDC_NORM_MIXSUB,    IDC_NORM_REBUILDINDEX};
        for (int id : enabled) EXPECT_TRUE(d.Enabled(id)) << id;
        for (int id : disabled) EXPECT_FALSE(d.Enabled(id)) << id;
        d.Cancel();
    });
}

TEST_F(SettingDialog, PlayerModeClampsBitrateAndFrameRateOnConfirm) {
    struct Case { const char* bitrate; const char* frame; int storedBitrate, storedFrame; };
    // Player mode keeps the bit rate within 200 to 500 and the frame rate within 15 to 20. So 150
    // is raised to 200 and 30 is lowered to 20, while 350 and 17 lie inside and pass unchanged. An
    // empty box or one without a number ends at the lower limit.
    const Case cases[] = {
        {"150", "10", 200, 15}, {"800", "30", 500, 20}, {"350", "17", 350, 17}, {"", "abc", 200, 15},
    };
    for (const Case& c : cases) {
        // Confirm has written the previous case into the global record, so each case starts again
        // from the built-in values.
        StartWithBuiltInSettings(true);
        RunDialog([&](TestedSettingDlg& d) {
            d.SetItemText(IDC_VIDEO_BITRATE, c.bitrate);
            d.SetItemText(IDC_VIDEO_FRAME, c.frame);
            d.Confirm();
        });
        EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, c.storedBitrate) << c.bitrate;
        EXPECT_EQ(g_tagVexiUserSetting.iVideoFrame, c.storedFrame) << c.frame;
    }
    // Free mode stores the numbers as typed.
    StartWithBuiltInSettings(false);
    RunDialog([](TestedSettingDlg& d) {
        d.SetItemText(IDC_VIDEO_BITRATE, "800");
        d.SetItemText(IDC_VIDEO_FRAME, "30");
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 800);
    EXPECT_EQ(g_tagVexiUserSetting.iVideoFrame, 30);
    EXPECT_EQ(g_tagVexiUserSetting.iOtherEnableVexiPlayer, 0);
}

TEST_F(SettingDialog, NormalVolumeSwitchesTheVolumeList) {
    StartWithBuiltInSettings(false);
    RunDialog([](TestedSettingDlg& d) {
        // Normal volume is on in the built-in settings, which is why the volume list starts
        // disabled even in free mode. The two clicks below check the switch in both directions.
        EXPECT_TRUE(d.IsChecked(IDC_AUDIO_NORMVOL));
        EXPECT_FALSE(d.Enabled(IDC_AUDIO_VOLUME));
        EXPECT_TRUE(d.Enabled(IDC_AUDIO_ENCGRADE));
        d.Click(IDC_AUDIO_NORMVOL);
        EXPECT_FALSE(d.IsChecked(IDC_AUDIO_NORMVOL));
        EXPECT_TRUE(d.Enabled(IDC_AUDIO_VOLUME));
        d.Click(IDC_AUDIO_NORMVOL);
        EXPECT_FALSE(d.Enabled(IDC_AUDIO_VOLUME));
        d.Cancel();
    });
}

TEST_F(SettingDialog, ChoosingARatioRecomputesTheFrame) {
    StartWithBuiltInSettings(false);
    RunDialog([](TestedSettingDlg& d) {
        d.SetItemText(IDC_VIDEO_WIDTH, "320");
        // With a width present, the height is worked out from it: 320 / 1.777 is 180.08, shown as
        // 180. Choose is needed here because the dialog recomputes on the notification, not on the
        // changed selection.
        d.Choose(IDC_VIDEO_VID, 4);  // "1.777"
        EXPECT_EQ(d.ItemText(IDC_VIDEO_HIGH), "180");
        d.SetItemText(IDC_VIDEO_WIDTH, "");
        d.SetItemText(IDC_VIDEO_HIGH, "240");
        // With the width empty, the calculation runs the other way, from the height: 240 * 1.333
        // is 319.92, which shows as 320 and not cut down to 319.
        d.Choose(IDC_VIDEO_VID, 1);  // "1.333"
        EXPECT_EQ(d.ItemText(IDC_VIDEO_WIDTH), "320");
        EXPECT_EQ(d.ItemText(IDC_VIDEO_HIGH), "240");
        d.SetItemText(IDC_VIDEO_HIGH, "77");
        d.Choose(IDC_VIDEO_VID, 0);  // "Width/Hight" keeps what is typed
        EXPECT_EQ(d.ItemText(IDC_VIDEO_HIGH), "77");
        d.Cancel();
    });
    // Nothing reaches the record before Confirm.
    EXPECT_EQ(g_tagVexiUserSetting.iVideoHigh, 240);
    // The ratio was chosen three times and the height box last held 77, yet after Cancel the
    // record still has its built-in values.
    EXPECT_EQ(g_tagVexiUserSetting.iVideoVid, 0);
}

TEST_F(SettingDialog, ConfirmStoresEveryControl) {
    StartWithBuiltInSettings(false);
    RunDialog([](TestedSettingDlg& d) {
        // Both boxes are ticked after this click. Confirm resolves the conflict, so the record
        // below has expand at 1 and full screen at 0.
        d.Click(IDC_VIDEO_FULLSCREEN);  // expand is on already: expand wins
        d.SetItemText(IDC_VIDEO_WIDTH, "400");
        d.SetItemText(IDC_VIDEO_HIGH, "300");
        ::SendMessageA(d.Item(IDC_AUDIO_SAMPLE), CB_SETCURSEL, 1, 0);
        ::SendMessageA(d.Item(IDC_NORM_PRIORITY), CB_SETCURSEL, 1, 0);
        ::SendMessageA(d.Item(IDC_VIDEO_FILTER), CB_SETCURSEL, 5, 0);
        d.Click(IDC_NORM_SHUTDOWN);
        d.SetItemText(IDC_SUB_FONTFILE, "Arial [arial.ttf]");
        // Longer than the field on purpose: of the 300 characters, 259 are kept, as the length
        // check after Confirm shows.
        d.SetItemText(IDC_NORM_ADDITIONAL, std::string(300, 'x'));
        d.Confirm();
    });
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    EXPECT_EQ(s.iVideoExpand, 1);
    EXPECT_EQ(s.iVideoFullScreen, 0);
    EXPECT_EQ(s.iVideoWidth, 400);
    EXPECT_EQ(s.iVideoHigh, 300);
    EXPECT_EQ(s.iAudioSample, 1);
    EXPECT_EQ(s.iNormPriority, 1);
    EXPECT_EQ(s.iVideoFilter, 5);
    EXPECT_EQ(s.iNormShutDown, 1);
    // The box held a list entry, but the record gets a full path: the name in the last brackets is
    // placed under the Windows fonts directory.
    EXPECT_STREQ(s.sSubFontFile, "C:\\WINDOWS\\Fonts\\arial.ttf");
    EXPECT_EQ(std::strlen(s.sNormAdditional), 259u);
}

TEST_F(SettingDialog, FilesAtOnceListsItsCountsThenOnePerCore) {
    struct Case { bool playerMode; int stored; int chosen; };
    // The record stores the index of the entry, not the number of files. Index 6 is the last
    // entry, one file per core, so the cases move both to it and away from it.
    const Case cases[] = {{true, 0, 1}, {false, 1, 6}, {true, 6, 0}};
    for (const Case& c : cases) {
        StartWithBuiltInSettings(c.playerMode);
        g_tagVexiUserSetting.iNormFilesAtOnce = c.stored;
        RunDialog([&](TestedSettingDlg& d) {
            ASSERT_EQ(d.ListEntryCount(IDC_NORM_FILES_AT_ONCE), g_iNormFilesAtOnceListCount);
            // The last entry is a text and not a number, so the loop stops one short of the count
            // and that entry is compared separately.
            for (int i = 0; i + 1 < g_iNormFilesAtOnceListCount; ++i) {
                EXPECT_EQ(d.Entry(IDC_NORM_FILES_AT_ONCE, i), std::to_string(g_iNormFilesAtOnceList[i]));
            }
            // The string table's text, which a language file relabels.
            EXPECT_EQ(d.Entry(IDC_NORM_FILES_AT_ONCE, 6), LoadLocalText(IDS_FILES_AT_ONCE_PER_CORE));
            EXPECT_FALSE(LoadLocalText(IDS_FILES_AT_ONCE_PER_CORE).empty());
            EXPECT_EQ(d.SelectedListEntry(IDC_NORM_FILES_AT_ONCE), c.stored);
            EXPECT_TRUE(d.Enabled(IDC_NORM_FILES_AT_ONCE));
            ::SendMessageA(d.Item(IDC_NORM_FILES_AT_ONCE), CB_SETCURSEL, static_cast<WPARAM>(c.chosen), 0);
            d.Confirm();
        });
        EXPECT_EQ(g_tagVexiUserSetting.iNormFilesAtOnce, c.chosen) << c.stored;
    }
    // Restore defaults brings back one file per core; Cancel keeps what was stored.
    StartWithBuiltInSettings(false);
    // Stored 3 and selected 5 both differ from the default index, so a Cancel that stored the
    // selection or restored the default would show.
    g_tagVexiUserSetting.iNormFilesAtOnce = 3;
    RunDialog([](TestedSettingDlg& d) {
        ::SendMessageA(d.Item(IDC_NORM_FILES_AT_ONCE), CB_SETCURSEL, 5, 0);
        d.Cancel();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iNormFilesAtOnce, 3);
    RunDialog([](TestedSettingDlg& d) {
        d.Click(IDC_SETTING_RESTORE);
        EXPECT_EQ(d.SelectedListEntry(IDC_NORM_FILES_AT_ONCE), kFilesAtOncePerCoreIndex);
        EXPECT_EQ(d.ListEntryCount(IDC_NORM_FILES_AT_ONCE), g_iNormFilesAtOnceListCount);
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iNormFilesAtOnce, kFilesAtOncePerCoreIndex);
}

// Beside the shutdown box, what "done" does, in the order of WhenDone; then the sound.
TEST_F(SettingDialog, WhenDoneListAndSoundShowAndStoreTheirFields) {
    struct Case { bool playerMode; int shutDown, stored, sound; int chosen; bool clickSound; };
    const Case cases[] = {
        {true, 0, 0, 1, 1, false},   // the built-in settings; sleep chosen
        {false, 1, 2, 1, 3, true},   // hibernate shown; close the program chosen, the sound off
        {true, 1, 3, 0, 0, true},    // close the program shown; shut down chosen, the sound on
    };
    const int texts[] = {IDS_WHEN_DONE_SHUT_DOWN, IDS_WHEN_DONE_SLEEP, IDS_WHEN_DONE_HIBERNATE, IDS_WHEN_DONE_CLOSE};
    for (const Case& c : cases) {
        StartWithBuiltInSettings(c.playerMode);
        g_tagVexiUserSetting.iNormShutDown = c.shutDown;
        g_tagVexiUserSetting.iNormWhenDone = c.stored;
        g_tagVexiUserSetting.iNormDoneSound = c.sound;
        RunDialog([&](TestedSettingDlg& d) {
            ASSERT_EQ(d.ListEntryCount(IDC_NORM_WHEN_DONE), kWhenDoneCount);
            for (int i = 0; i < kWhenDoneCount; ++i) {
                EXPECT_EQ(d.Entry(IDC_NORM_WHEN_DONE, i), LoadLocalText(texts[i]));
                // The list index is also the value of the enum, so the texts in the list and the
                // members of WhenDone must be reordered together.
                EXPECT_EQ(static_cast<int>(WhenDoneOf(i)), i);
            }
            EXPECT_EQ(d.SelectedListEntry(IDC_NORM_WHEN_DONE), c.stored);
            EXPECT_EQ(d.IsChecked(IDC_NORM_SHUTDOWN), c.shutDown != 0);
            EXPECT_EQ(d.IsChecked(IDC_NORM_DONE_SOUND), c.sound != 0);
            EXPECT_TRUE(d.Enabled(IDC_NORM_WHEN_DONE));
            EXPECT_TRUE(d.Enabled(IDC_NORM_DONE_SOUND));
            ::SendMessageA(d.Item(IDC_NORM_WHEN_DONE), CB_SETCURSEL, static_cast<WPARAM>(c.chosen), 0);
            // A click flips the box, so the value expected afterwards is 1 - sound: a stored 1
            // becomes 0 and a stored 0 becomes 1.
            if (c.clickSound) d.Click(IDC_NORM_DONE_SOUND);
            d.Confirm();
        });
        EXPECT_EQ(g_tagVexiUserSetting.iNormWhenDone, c.chosen) << c.stored;
        EXPECT_EQ(g_tagVexiUserSetting.iNormDoneSound, c.clickSound ? 1 - c.sound : c.sound) << c.stored;
        // The shutdown box and the list are stored independently: choosing another action leaves
        // the box as it was, ticked or not.
        EXPECT_EQ(g_tagVexiUserSetting.iNormShutDown, c.shutDown) << c.stored;
    }
    // Cancel keeps what was stored; Restore defaults brings back shut down and the sound.
    StartWithBuiltInSettings(false);
    // Both values differ from the defaults, so the checks can tell "kept by Cancel" from "brought
    // back by Restore defaults".
    g_tagVexiUserSetting.iNormWhenDone = 2;
    g_tagVexiUserSetting.iNormDoneSound = 0;
    RunDialog([](TestedSettingDlg& d) {
        ::SendMessageA(d.Item(IDC_NORM_WHEN_DONE), CB_SETCURSEL, 1, 0);
        d.Click(IDC_NORM_DONE_SOUND);
        d.Cancel();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iNormWhenDone, 2);
    EXPECT_EQ(g_tagVexiUserSetting.iNormDoneSound, 0);
    RunDialog([](TestedSettingDlg& d) {
        d.Click(IDC_SETTING_RESTORE);
        EXPECT_EQ(d.SelectedListEntry(IDC_NORM_WHEN_DONE), 0);
        EXPECT_EQ(d.ListEntryCount(IDC_NORM_WHEN_DONE), kWhenDoneCount);
        EXPECT_TRUE(d.IsChecked(IDC_NORM_DONE_SOUND));
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iNormWhenDone, 0);
    EXPECT_EQ(g_tagVexiUserSetting.iNormDoneSound, 1);
}

// The watched folder: shown, typed in and read back with its subfolders
// choice, in player mode too (it says nothing about the output); Cancel keeps
// the stored folder, Restore defaults watches none.
TEST_F(SettingDialog, TheWatchedFolderIsShownAndReadBack) {
    for (const bool playerMode : {true, false}) {
        StartWithBuiltInSettings(playerMode);
        std::strcpy(g_tagVexiUserSetting.sNormWatchFolder, "D:\\Incoming");
        g_tagVexiUserSetting.iNormWatchSubfolders = 1;
        RunDialog([](TestedSettingDlg& d) {
            EXPECT_EQ(d.ItemText(IDC_WATCH_FOLDER), "D:\\Incoming");
            EXPECT_TRUE(d.IsChecked(IDC_WATCH_SUBFOLDERS));
            for (const int id : {IDC_WATCH_FOLDER, IDC_WATCH_BROWSE, IDC_WATCH_SUBFOLDERS}) EXPECT_TRUE(d.Enabled(id)) << id;
            // The prefix is 13 characters long, so this text has 313. The field keeps 259 of them,
            // which leaves 259 - 13 = 246 times 'v' in the check below.
            d.SetItemText(IDC_WATCH_FOLDER, "E:\\Downloads\\" + std::string(300, 'v'));
            d.Click(IDC_WATCH_SUBFOLDERS);
            d.Confirm();
        });
        EXPECT_EQ(std::string(g_tagVexiUserSetting.sNormWatchFolder), "E:\\Downloads\\" + std::string(246, 'v'));
        EXPECT_EQ(g_tagVexiUserSetting.iNormWatchSubfolders, 0);
    }
    // There is no reset before this opening: the record still holds the long folder that the last
    // round of the loop confirmed, and that is what Cancel has to preserve.
    RunDialog([](TestedSettingDlg& d) {
        d.SetItemText(IDC_WATCH_FOLDER, "F:\\");
        d.Cancel();
    });
    EXPECT_EQ(std::string(g_tagVexiUserSetting.sNormWatchFolder).substr(0, 13), "E:\\Downloads\\");
    RunDialog([](TestedSettingDlg& d) {
        d.Click(IDC_SETTING_RESTORE);
        EXPECT_EQ(d.ItemText(IDC_WATCH_FOLDER), "");
        d.Confirm();
    });
    EXPECT_STREQ(g_tagVexiUserSetting.sNormWatchFolder, "");
}

TEST_F(SettingDialog, ListsWithoutASelectionKeepTheStoredIndex) {
    StartWithBuiltInSettings(false);
    // Each of these indices lies outside its list, at either end. The dialog then shows no
    // selection (-1), and Confirm must leave the stored number alone instead of writing -1 over
    // it.
    g_tagVexiUserSetting.iNormPriority = 5;
    g_tagVexiUserSetting.iSubFontSize = -2;
    // 99999999999 less 23 times 4294967296 (2 to the power of 32) leaves 1215752191, the low 32
    // bits.
    g_tagVexiUserSetting.iAudioSample = 1215752191;  // what the platform reads for 99999999999
    g_tagVexiUserSetting.iNormFilesAtOnce = 7;
    g_tagVexiUserSetting.iNormWhenDone = 9;
    RunDialog([](TestedSettingDlg& d) {
        EXPECT_EQ(d.SelectedListEntry(IDC_NORM_FILES_AT_ONCE), -1);
        EXPECT_EQ(d.SelectedListEntry(IDC_NORM_WHEN_DONE), -1);
        EXPECT_EQ(d.SelectedListEntry(IDC_NORM_PRIORITY), -1);
        EXPECT_EQ(d.SelectedListEntry(IDC_SUB_FONTSIZE), -1);
        EXPECT_EQ(d.SelectedListEntry(IDC_AUDIO_SAMPLE), -1);
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iNormPriority, 5);
    EXPECT_EQ(g_tagVexiUserSetting.iSubFontSize, -2);
    // An index that stays out of range is dealt with where it is read: the number of files falls
    // back to 1, the action to shutting down.
    EXPECT_EQ(FilesAtOnce(g_tagVexiUserSetting.iNormFilesAtOnce, 2), 1);
    EXPECT_EQ(WhenDoneOf(g_tagVexiUserSetting.iNormWhenDone), WhenDone::ShutDown);
    // The last argument is the index to fall back to, not a value: -2 is outside the list, so
    // entry 1 is read, and that is 4.
    EXPECT_EQ(ValueAt(g_iSubFontSizeList, g_iSubFontSizeListCount, g_tagVexiUserSetting.iSubFontSize, 1), 4);
}

TEST_F(SettingDialog, CancelKeepsTheRecordApartFromTheOpeningAdjustments) {
    StartWithBuiltInSettings(false);
    WriteExtFile("sAudioSample=8000\r\n");
    g_tagVexiUserSetting.iAudioSample = 9;
    g_tagVexiUserSetting.iVideoHigh = 0;  // completed from the ratio at opening
    // Taken before the dialog opens, because opening already changes the record. The two changes
    // expected from that are added to this copy further down.
    const tagVexiUserSetting before = g_tagVexiUserSetting;
    RunDialog([](TestedSettingDlg& d) {
        d.SetItemText(IDC_VIDEO_BITRATE, "999");
        d.Click(IDC_NORM_SHUTDOWN);
        ::SendMessageA(d.Item(IDC_AUDIO_BITRATE), CB_SETCURSEL, 2, 0);
        d.Cancel();
    });
    tagVexiUserSetting expected = before;
    // The extra 8000 makes index 6 the added slot of the sample rate list, and the stored 9, which
    // has no entry, is moved there at opening. Cancel does not take back this change or the
    // completed height.
    expected.iAudioSample = 6;
    expected.iVideoHigh = 240;
    // Comparing the whole record byte by byte also catches a change in a field that this test does
    // not name, such as the audio bit rate selected above.
    EXPECT_EQ(std::memcmp(&g_tagVexiUserSetting, &expected, sizeof expected), 0);
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 384);

    // Escape cancels too.
    const INT_PTR escaped = RunDialog([](TestedSettingDlg& d) {
        d.SetItemText(IDC_VIDEO_BITRATE, "999");
        // The key message is built by hand and given to IsDialogMessage, which turns Escape into
        // the dialog's cancel command, just as a modal loop does with a real key press.
        MSG msg{d.Window(), WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
        ::IsDialogMessageA(d.Window(), &msg);
    });
    EXPECT_EQ(escaped, IDCANCEL);
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 384);
}

// Enter is Confirm, the default button: typed in an edit box, it keeps what was typed.
TEST_F(SettingDialog, EnterConfirmsTheTypedValues) {
    StartWithBuiltInSettings(true);
    const INT_PTR result = RunDialog([](TestedSettingDlg& d) {
        // 500 is the upper limit of player mode, so Confirm stores it unchanged and the check sees
        // exactly what was typed.
        d.SetItemText(IDC_VIDEO_BITRATE, "500");
        ::SetFocus(d.Item(IDC_VIDEO_BITRATE));
        // The message is addressed to the edit box that has the focus. IsDialogMessage turns Enter
        // into a press of the default button, so the box itself does not consume the key.
        MSG msg{d.Item(IDC_VIDEO_BITRATE), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        ::IsDialogMessageA(d.Window(), &msg);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 500);
}

TEST_F(SettingDialog, ExtendedEntriesAppearOncePerOpening) {
    StartWithBuiltInSettings(false);
    // Each value with text adds one entry behind the built-in ones: the sample rates grow from 6
    // to 7, the codecs from 7 to 8 and the code pages from 15 to 16. The new entry therefore has
    // the old count as its index.
    WriteExtFile("sVideoFilter=-ovc lavc -lavcopts vcodec=mpeg4\r\nsAudioSample=8000\r\nsSubCodePage=1200\r\n"
                 "sAudioBitrate=\r\n");
    g_tagVexiUserSetting.iAudioSample = 9;
    g_tagVexiUserSetting.iAudioBitrate = 3;
    // The second round opens the dialog again in the same process, with the lists already extended
    // once. The counts must stay the same.
    for (int opening = 0; opening < 2; ++opening) {
        RunDialog([](TestedSettingDlg& d) {
            ASSERT_EQ(d.ListEntryCount(IDC_AUDIO_SAMPLE), 7);
            EXPECT_EQ(d.Entry(IDC_AUDIO_SAMPLE, 6), "8000");
            EXPECT_EQ(d.SelectedListEntry(IDC_AUDIO_SAMPLE), 6);
            ASSERT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 8);
            EXPECT_EQ(d.Entry(IDC_VIDEO_FILTER, 7), "-ovc lavc -lavcopts vcodec=mpeg4");
            ASSERT_EQ(d.ListEntryCount(IDC_SUB_CODEPAGE), 16);
            EXPECT_EQ(d.Entry(IDC_SUB_CODEPAGE, 15), "1200");
            EXPECT_EQ(d.ListEntryCount(IDC_AUDIO_BITRATE), 3);  // an empty value adds nothing
            EXPECT_EQ(d.SelectedListEntry(IDC_AUDIO_BITRATE), 1);  // index 3 fell back to the slot, 128
            d.Click(IDC_SETTING_RESTORE);  // fills again without doubling entries
            EXPECT_EQ(d.ListEntryCount(IDC_AUDIO_SAMPLE), 7);
            EXPECT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 8);
            EXPECT_EQ(d.ListEntryCount(IDC_SUB_CODEPAGE), 16);
            ::SendMessageA(d.Item(IDC_AUDIO_SAMPLE), CB_SETCURSEL, 6, 0);
            ::SendMessageA(d.Item(IDC_VIDEO_FILTER), CB_SETCURSEL, 7, 0);
            // Restore defaults has reset the selections, so the added entries are chosen again
            // just above; without that, Confirm would store the default indices.
            d.Confirm();
        });
        EXPECT_EQ(g_tagVexiUserSetting.iAudioSample, 6);
        // The added rate is also in the global list, so code that holds only the stored index 6
        // can turn it into 8000.
        EXPECT_EQ(ValueAt(g_iAudioSampleList, g_iAudioSampleListCount, 6, 4), 8000);
        EXPECT_EQ(g_iSubCodePageList[15], 1200);
        EXPECT_EQ(g_tagVexiUserSetting.iVideoFilter, 7);
        EXPECT_EQ(g_tagVexiExtParam.sVideoFilter, "-ovc lavc -lavcopts vcodec=mpeg4");
    }
}

TEST_F(SettingDialog, PlayerModeOffersNoExtendedCodec) {
    WriteExtFile("sVideoFilter=-ovc lavc\r\n");
    // The built-in codec is already index 1, so the record starts at 0 to make the stored choice
    // visible.
    g_tagVexiUserSetting.iVideoFilter = 0;
    RunDialog([](TestedSettingDlg& d) {
        EXPECT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 2);
        EXPECT_EQ(d.SelectedListEntry(IDC_VIDEO_FILTER), 0);
        ::SendMessageA(d.Item(IDC_VIDEO_FILTER), CB_SETCURSEL, 1, 0);
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iVideoFilter, 1);  // Xvid, never a codec of another index
}

TEST_F(SettingDialog, TheSystemCodePageOutsideTheListStaysAChoice) {
    StartWithBuiltInSettings(false);
    ApplyLocaleCodePage(65001);  // a system whose code page the list does not hold
    // ApplyLocaleCodePage changes the default record, after StartWithBuiltInSettings has made its
    // copy, so the user's record has to be copied once more.
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    g_tagVexiUserSetting.iOtherEnableVexiPlayer = 0;
    WriteExtFile("sAudioSample=8000\r\n");  // a file without a code-page entry
    RunDialog([](TestedSettingDlg& d) {
        // The 15 built-in code pages are followed by the system's own at index 15, the same place
        // that an entry from the file takes in ExtendedEntriesAppearOncePerOpening.
        ASSERT_EQ(d.ListEntryCount(IDC_SUB_CODEPAGE), 16);
        EXPECT_EQ(d.Entry(IDC_SUB_CODEPAGE, 15), "65001");
        EXPECT_EQ(d.SelectedListEntry(IDC_SUB_CODEPAGE), 15);
        d.Confirm();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iSubCodePage, 15);
    EXPECT_EQ(ValueAt(g_iSubCodePageList, g_iSubCodePageListCount, 15, 3), 65001);
}

TEST_F(SettingDialog, RestoreDefaultsBringsBackTheLoadedValues) {
    StartWithBuiltInSettings(false);
    // Three different bit rates tell the sources apart: 384 is built in, 500 is the loaded default
    // and 256 is the user's value. Restore defaults must show 500, not 384.
    g_tagVexiUserSettingDefault.iVideoBitrate = 500;  // as a settings file would have set it
    g_tagVexiUserSettingDefault.iOtherEnableVexiPlayer = 0;
    g_tagVexiUserSetting.iVideoBitrate = 256;           // as the shared section would have set it
    RunDialog([](TestedSettingDlg& d) {
        EXPECT_EQ(d.ItemText(IDC_VIDEO_BITRATE), "256");
        d.Click(IDC_SETTING_RESTORE);
        EXPECT_EQ(d.ItemText(IDC_VIDEO_BITRATE), "500");
        EXPECT_EQ(d.ListEntryCount(IDC_VIDEO_FILTER), 7);
        EXPECT_EQ(d.ListEntryCount(IDC_AUDIO_SAMPLE), 6);
        d.Cancel();
    });
    EXPECT_EQ(g_tagVexiUserSetting.iVideoBitrate, 500);  // Restore acts at once; Cancel does not undo it
}

TEST_F(SettingDialog, FontBoxListsRegisteredTrueTypeFiles) {
    HKEY fonts = nullptr;
    // This opens the key when it exists and creates it otherwise, so the test does not rely on
    // fonts being registered already.
    ASSERT_EQ(::RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0,
                                nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &fonts, nullptr),
              ERROR_SUCCESS);
    // The two arrays run in parallel. Only the first pair may appear in the box: the second file
    // is given with a directory, and the third is not a TrueType file.
    const char* names[] = {"Vexi Test Sans (TrueType)", "Vexi Test Path (TrueType)", "Vexi Test Bitmap"};
    const char* files[] = {"VexiTestSans.TTF", "C:\\Fonts\\vexipath.ttf", "vexibitmap.fon"};
    for (int i = 0; i < 3; ++i) {
        ::RegSetValueExA(fonts, names[i], 0, REG_SZ, reinterpret_cast<const BYTE*>(files[i]),
                         static_cast<DWORD>(std::strlen(files[i]) + 1));
    }
    RunDialog([](TestedSettingDlg& d) {
        const int count = d.ListEntryCount(IDC_SUB_FONTFILE);
        std::vector<std::string> entries;
        for (int i = 0; i < count; ++i) entries.push_back(d.Entry(IDC_SUB_FONTFILE, i));
        EXPECT_NE(std::find(entries.begin(), entries.end(), "Vexi Test Sans [vexitestsans.ttf]"), entries.end());
        // The system may have fonts of its own registered, so the entries are searched for names
        // instead of being counted or compared by position.
        for (const std::string& entry : entries) {
            EXPECT_EQ(entry.find("vexipath"), std::string::npos);
            EXPECT_EQ(entry.find("vexibitmap"), std::string::npos);
        }
        EXPECT_EQ(d.ItemText(IDC_SUB_FONTFILE), g_tagVexiUserSetting.sSubFontFile);  // the stored path shows
        // The position of the entry depends on the other fonts present, so it is looked up by its
        // full text; -1 makes the search cover the list from its first entry.
        const int sans = static_cast<int>(::SendMessageA(d.Item(IDC_SUB_FONTFILE), CB_FINDSTRINGEXACT,
                                                         static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>("Vexi Test Sans [vexitestsans.ttf]")));
        ::SendMessageA(d.Item(IDC_SUB_FONTFILE), CB_SETCURSEL, static_cast<WPARAM>(sans), 0);
        d.Confirm();
    });
    EXPECT_STREQ(g_tagVexiUserSetting.sSubFontFile, "C:\\WINDOWS\\Fonts\\vexitestsans.ttf");
    // Only the three test values are removed, since the key may hold other fonts. The checks after
    // the values are written are EXPECT_ ones, which do not leave the test, so this line is
    // reached even when one of them fails.
    for (const char* name : names) ::RegDeleteValueA(fonts, name);
    ::RegCloseKey(fonts);
}

TEST_F(SettingDialog, TheWarningIsRed) {
    RunDialog([](TestedSettingDlg& d) {
        HDC dc = ::GetDC(d.Window());
        // The message is sent as a static control would send it before drawing. The answer comes
        // in two parts: the brush is the return value, and the text colour is set in the device
        // context.
        const LRESULT brush = ::SendMessageA(d.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(d.Item(IDC_HINT_TEXT)));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(::GetTextColor(dc), RGB(255, 0, 0));
        ::SendMessageA(d.Window(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                       reinterpret_cast<LPARAM>(d.Item(IDC_VIDEO_BITRATE_LABEL)));
        // The same device context still holds red from the first message, so this passes only if
        // the dialog's answer for an ordinary label sets another colour.
        EXPECT_NE(::GetTextColor(dc), RGB(255, 0, 0));
        ::ReleaseDC(d.Window(), dc);
        d.Cancel();
    });
}

}  // namespace
