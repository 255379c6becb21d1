// The countdown dialog and the shutdown under Wine. The shutdown's platform
// steps are replaced by recorders: nothing here shuts anything down.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "supervision/EncoderRunState.h"
#include "supervision/ExitWatcher.h"
#include "supervision/ShutDownComputer.h"
#include "supervision/VexiShutDownDlg.h"
#include "supervision/tests/RunTestSupport.h"

namespace {

struct VersionCase {
    DWORD platform, major, minor;
    const char* servicePack;
    int code;
};

TEST(WindowsVersionCode, FollowsThePlatformAndVersion) {
    const VersionCase cases[] = {
        {VER_PLATFORM_WIN32s, 3, 11, "", 2},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, "", 3},         {VER_PLATFORM_WIN32_WINDOWS, 4, 0, " C", 4},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 0, " B", 3},       {VER_PLATFORM_WIN32_WINDOWS, 4, 10, "", 5},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, " A ", 6},     {VER_PLATFORM_WIN32_WINDOWS, 4, 90, "", 7},
        {VER_PLATFORM_WIN32_WINDOWS, 4, 20, "", 1},
        {VER_PLATFORM_WIN32_NT, 3, 51, "", 8},             {VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 6", 9},
        {VER_PLATFORM_WIN32_NT, 5, 0, "", 10},             {VER_PLATFORM_WIN32_NT, 5, 1, "", 11},
        {VER_PLATFORM_WIN32_NT, 5, 2, "", 12},             {VER_PLATFORM_WIN32_NT, 6, 1, "", 13},
        {VER_PLATFORM_WIN32_NT, 10, 0, "", 13},            {7, 1, 0, "", 1},
    };
    for (const VersionCase& c : cases) {
        OSVERSIONINFOA version{};
        version.dwOSVersionInfoSize = sizeof version;
        version.dwPlatformId = c.platform;
        version.dwMajorVersion = c.major;
        version.dwMinorVersion = c.minor;
        std::strcpy(version.szCSDVersion, c.servicePack);
        EXPECT_EQ(WindowsVersionCodeOf(&version), c.code) << c.platform << " " << c.major << "." << c.minor;
    }
    EXPECT_EQ(WindowsVersionCodeOf(nullptr), 0);
    EXPECT_GE(GetWindowsVersionCode(), 8);  // Wine answers as the NT family
}

TEST(ShutDownComputer, StartsTheCommandThenEnablesThePrivilegeThenAsksExitWindows) {
    std::vector<std::string> steps;
    ReplaceShutDownSteps({[&] { steps.push_back("command"); }, [&] { steps.push_back("privilege"); },
                          [&](UINT flags) { steps.push_back("exit " + std::to_string(flags)); }});
    EXPECT_EQ(ShutDownComputer(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"command", "privilege", "exit 12"}));
    for (int code = 0; code < 8; ++code) EXPECT_EQ(ExitWindowsFlagsFor(code), 5u) << code;
    for (int code = 8; code <= 13; ++code) EXPECT_EQ(ExitWindowsFlagsFor(code), 12u) << code;
    ReplaceShutDownSteps(SystemShutDownSteps());
}

// The real privilege step changes only this process's token.
TEST(ShutDownComputer, ThePrivilegeStepEnablesShutdownInOwnToken) {
    SystemShutDownSteps().enableShutdownPrivilege();
    HANDLE token = nullptr;
    ASSERT_TRUE(::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token));
    PRIVILEGE_SET wanted{};
    wanted.PrivilegeCount = 1;
    ::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &wanted.Privilege[0].Luid);
    BOOL enabled = FALSE;
    EXPECT_TRUE(::PrivilegeCheck(token, &wanted, &enabled));
    EXPECT_TRUE(enabled);
    ::CloseHandle(token);
}

// Runs the countdown on a thread of its own, as the run's watcher does.
class CountdownThread {
public:
    CountdownThread() : thread_([this] {
        CVexiShutDownDlg countdown;
        result_ = countdown.DoModal();
    }) {}
    ~CountdownThread() { Result(); }
    INT_PTR Result() {
        if (thread_.joinable()) thread_.join();
        return result_;
    }
    HWND Window() {
        HWND window = nullptr;
        PumpUntil([&] { return (window = FindCountdownWindow()) != nullptr; }, 10000);
        return window;
    }

private:
    std::atomic<INT_PTR> result_{0};
    std::thread thread_;
};

std::string ItemText(HWND dialog, int id) { return WindowText(::GetDlgItem(dialog, id)); }

TEST(CountdownDialog, ShowsTenInRedAndCountsDown) {
    CountdownThread countdown;
    HWND window = countdown.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_SECONDS), "10");
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_TEXT), "\xC3\xEB\xBA\xF3\xD7\xD4\xB6\xAF\xB9\xD8\xB1\xD5\xBC\xC6\xCB\xE3\xBB\xFA");
    EXPECT_EQ(ItemText(window, IDC_SHUTDOWN_CANCEL), "\xC8\xA1\xCF\xFB");
    EXPECT_EQ(::GetWindowLongA(window, GWL_STYLE) & WS_CAPTION, 0);

    HDC dc = ::CreateCompatibleDC(nullptr);
    for (int id : {IDC_SHUTDOWN_SECONDS, IDC_SHUTDOWN_TEXT}) {
        ::SetTextColor(dc, RGB(0, 0, 0));
        const LRESULT brush = ::SendMessageA(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                             reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
        EXPECT_NE(brush, 0);
        EXPECT_EQ(::GetTextColor(dc), RGB(255, 0, 0));
    }
    ::DeleteDC(dc);

    EXPECT_TRUE(PumpUntil([&] { return ItemText(window, IDC_SHUTDOWN_SECONDS) == "9"; }, 3000));
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SHUTDOWN_CANCEL, BN_CLICKED), 0);
    EXPECT_EQ(countdown.Result(), IDCANCEL);
}

TEST(CountdownDialog, EnterAndEscapeCancel) {
    for (WORD key : {WORD{VK_RETURN}, WORD{VK_ESCAPE}}) {
        CountdownThread countdown;
        HWND window = countdown.Window();
        ASSERT_NE(window, nullptr);
        // What the dialog manager makes of the key: the default button's command, or IDCANCEL.
        const LRESULT defaultId = ::SendMessageA(window, DM_GETDEFID, 0, 0);
        const WORD id = key == VK_RETURN ? LOWORD(defaultId) : WORD{IDCANCEL};
        EXPECT_EQ(HIWORD(defaultId), DC_HASDEFID);
        ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        EXPECT_EQ(countdown.Result(), IDCANCEL) << key;
    }
}

TEST(CountdownDialog, GivesUpWhenANewRunStarts) {
    CountdownThread countdown;
    ASSERT_NE(countdown.Window(), nullptr);
    SetCurrentEncoderRun(std::make_shared<EncoderRunState>());
    EXPECT_EQ(countdown.Result(), IDCANCEL);
    SetCurrentEncoderRun(nullptr);
}

// A main window run modally on this thread; `onOpen` runs once it exists.
INT_PTR CALLBACK MainWindowProc(HWND window, UINT message, WPARAM, LPARAM param) {
    if (message != WM_INITDIALOG) return FALSE;
    (*reinterpret_cast<std::function<void(HWND)>*>(param))(window);
    return TRUE;
}

INT_PTR RunMainWindowModally(std::function<void(HWND)> onOpen) {
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_VEXIVIDEO_DIALOG), nullptr,
                             MainWindowProc, reinterpret_cast<LPARAM>(&onOpen));
}

// The whole end of a run left alone: eleven seconds, the steps in order, and the main window's modal run ends.
TEST(OfferShutDown, LeftAloneShutsDownInOrderAndEndsTheMainWindow) {
    std::vector<std::string> steps;
    ReplaceShutDownSteps({[&] { steps.push_back("command"); }, [&] { steps.push_back("privilege"); },
                          [&](UINT flags) { steps.push_back("exit " + std::to_string(flags)); }});
    std::thread watcher;
    DWORD opened = 0;
    const INT_PTR result = RunMainWindowModally([&](HWND window) {
        SetEncoderRunMainWindow(window);
        opened = ::GetTickCount();
        watcher = std::thread(OfferShutDown);
    });
    const DWORD seconds = (::GetTickCount() - opened) / 1000;
    watcher.join();
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(steps, (std::vector<std::string>{"command", "privilege", "exit 12"}));
    EXPECT_GE(seconds, 10u);  // eleven ticks of one second
    ReplaceShutDownSteps(SystemShutDownSteps());
}

TEST(OfferShutDown, CancelLeavesEverythingAsItWas) {
    bool anyStep = false;
    ReplaceShutDownSteps({[&] { anyStep = true; }, [&] { anyStep = true; }, [&](UINT) { anyStep = true; }});
    TestMainWindow main;
    SetEncoderRunMainWindow(main.get());
    std::thread watcher(OfferShutDown);
    HWND window = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (window = FindCountdownWindow()) != nullptr; }, 10000));
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_SHUTDOWN_CANCEL, BN_CLICKED), 0);
    PumpUntil([&] { return FindCountdownWindow() == nullptr; }, 5000);
    watcher.join();
    EXPECT_FALSE(anyStep);
    EXPECT_TRUE(::IsWindow(main.get()));
    EXPECT_TRUE(::IsWindowVisible(main.get()));
    ReplaceShutDownSteps(SystemShutDownSteps());
}

}  // namespace
