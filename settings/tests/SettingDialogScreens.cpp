// Holds the settings dialog open for a screenshot: run with VEXI_SCREEN_MODE set
// to player, free or english; the dialog closes once the file named by
// VEXI_SCREEN_DONE exists (the script gives up after 30 s). screenshots.sh drives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "dialogkit/testing/WindowScript.h"
#include "settings/VexiSettingDlg.h"
#include "settings/VexiSettings.h"

namespace {

TEST(SettingDialogScreens, HoldOpen) {
    const char* mode = std::getenv("VEXI_SCREEN_MODE");
    const char* done = std::getenv("VEXI_SCREEN_DONE");
    if (mode == nullptr || done == nullptr) GTEST_SKIP() << "run by screenshots.sh";
    const std::string screen = mode;

    ResetSettingsToBuiltIn();
    InitLocaleDefaults();
    g_tagVexiUserSettingDefault.iOtherEnableVexiPlayer = screen == "free" ? 0 : 1;
    g_tagVexiUserSetting = g_tagVexiUserSettingDefault;
    if (screen == "english") {
        // The language file lies beside the program, as the settings file would name it.
        ASSERT_NE(::GetFileAttributesA((GetProgramDirectory() + "English.txt").c_str()), INVALID_FILE_ATTRIBUTES);
        SetLanguageName("English");
        LoadLanguageFile();
        ASSERT_TRUE(IsLanguageInUse());
    }
    CVexiSettingDlg dialog;
    const std::string doneFile = done;
    EXPECT_EQ(RunScripted(dialog, {[&]() -> bool {
                  if (::GetFileAttributesA(doneFile.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
                  dialog.EndDialog(IDCANCEL);
                  return true;
              }}),
              IDCANCEL);
}

}  // namespace
