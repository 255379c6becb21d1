// Holds the settings dialog open for a screenshot: run with VEXI_SCREEN_MODE set
// to player, free or english; the dialog closes once the file named by
// VEXI_SCREEN_DONE exists (or after 30 s). screenshots.sh drives it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "base/LocalText.h"
#include "base/ProgramDirectory.h"
#include "settings/VexiSettingDlg.h"
#include "settings/VexiSettings.h"

namespace {

constexpr UINT_PTR kPollTimer = 78;
constexpr int kMaxPolls = 300;

class HeldSettingDlg : public CVexiSettingDlg {
public:
    explicit HeldSettingDlg(std::string doneFile) : doneFile_(std::move(doneFile)) {}

protected:
    BOOL OnInitDialog() override {
        const BOOL focus = CVexiSettingDlg::OnInitDialog();
        ::SetTimer(GetSafeHwnd(), kPollTimer, 100, nullptr);
        return focus;
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        if (message == WM_TIMER && wParam == kPollTimer) {
            if (++polls_ > kMaxPolls || ::GetFileAttributesA(doneFile_.c_str()) != INVALID_FILE_ATTRIBUTES) {
                EndDialog(IDCANCEL);
            }
            return true;
        }
        return CVexiSettingDlg::OnMessage(message, wParam, lParam, result);
    }

private:
    std::string doneFile_;
    int polls_ = 0;
};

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
    HeldSettingDlg dialog{std::string(done)};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
