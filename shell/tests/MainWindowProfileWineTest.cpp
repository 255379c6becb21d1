// The shared section through the real main window: what its close writes.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "resources/resource.h"
#include "settings/SharedProfile.h"
#include "shell/VexiVideoDlg.h"

namespace {

constexpr char kSection[] = "ZANTOVEXIPLAYER";

struct FoundWindow {
    HWND window = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM found) {
    if (::GetDlgItem(window, IDC_SAVEFLAG) == nullptr) return TRUE;
    reinterpret_cast<FoundWindow*>(found)->window = window;
    return FALSE;
}

std::string SectionText(const char* key) {
    char value[300] = "<missing>";
    ::GetProfileStringA(kSection, key, "<missing>", value, sizeof value);
    return value;
}

// Types into the output folder and mark boxes, then presses Close.
TEST(MainWindowProfile, EditsInTheMainWindowAreNotSaved) {
    ::WriteProfileStringA(kSection, nullptr, nullptr);
    ::DeleteFileA(SharedProfileUserFilePath().c_str());

    const DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<bool> typed{false};
    std::thread user([&] {
        FoundWindow found;
        for (int i = 0; i < 200 && found.window == nullptr; ++i) {
            ::Sleep(50);
            ::EnumThreadWindows(uiThread, FindMainWindow, reinterpret_cast<LPARAM>(&found));
        }
        if (found.window == nullptr) return;
        ::Sleep(200);  // let the initialisation finish
        ::SetDlgItemTextA(found.window, IDC_OUTPATH, "D:\\typed folder");
        ::SetDlgItemTextA(found.window, IDC_SAVEFLAG, "_typed");
        typed = true;
        ::PostMessageA(found.window, WM_COMMAND, MAKEWPARAM(IDC_CLOSE, BN_CLICKED), 0);
    });
    {
        CVexiVideoDlg mainWindow;
        mainWindow.DoModal();
    }
    user.join();
    ASSERT_TRUE(typed);

    EXPECT_EQ(SectionText("VEXIVIDEOVER"), "1.0");
    EXPECT_EQ(SectionText("sMainSaveFlag"), "[zt]");
    EXPECT_EQ(SectionText("sMainOutPath"), "");
    EXPECT_EQ(SectionText("iVideoBitrate"), "384");
    ::WriteProfileStringA(kSection, nullptr, nullptr);
}

}  // namespace
