// The shared section through the real main window: what its close writes.
#include <gtest/gtest.h>
#include <windows.h>

#include "dialogkit/testing/WindowScript.h"
#include "resources/resource.h"
#include "settings/SharedProfile.h"
#include "shell/VexiVideoDlg.h"

namespace {

constexpr char kSection[] = "ZANTOVEXIPLAYER";

std::string SectionText(const char* key) {
    // The default tells an absent key from an empty one: a key stored with no text reads back as
    // "", one never written as "<missing>".
    char value[300] = "<missing>";
    ::GetProfileStringA(kSection, key, "<missing>", value, sizeof value);
    return value;
}

// Types into the output folder and mark boxes, then presses Close: the next start shows them.
TEST(MainWindowProfile, TheBoxesOutputFolderAndMarkAreSaved) {
    ::WriteProfileStringA(kSection, nullptr, nullptr);
    ::DeleteFileA(SharedProfileUserFilePath().c_str());

    bool typed = false;
    CVexiVideoDlg mainWindow;
    RunScripted(mainWindow, {[&]() -> bool {
        HWND window = mainWindow.GetSafeHwnd();
        ::SetDlgItemTextA(window, IDC_OUTPATH, "D:\\typed folder");
        ::SetDlgItemTextA(window, IDC_SAVEFLAG, "_typed");
        typed = true;
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
        return true;
    }});
    ASSERT_TRUE(typed);

    EXPECT_EQ(SectionText("VEXIVIDEOVER"), "1.0");
    EXPECT_EQ(SectionText("sMainSaveFlag"), "_typed");
    EXPECT_EQ(SectionText("sMainOutPath"), "D:\\typed folder");
    EXPECT_EQ(SectionText("iVideoBitrate"), "384");
    ::WriteProfileStringA(kSection, nullptr, nullptr);
}

}  // namespace
