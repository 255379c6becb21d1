// The end of a run's platform steps under Wine. The shutdown, sleep and
// hibernation are replaced by recorders: nothing here shuts down, sleeps or
// hibernates.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "supervision/ShutDownComputer.h"
#include "supervision/tests/RecordedShutDownSteps.h"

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
    ReplaceShutDownSteps(RecordedSteps(steps));
    EXPECT_EQ(ShutDownComputer(), 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"command", "privilege", "exit 12"}));
    for (int code = 0; code < 8; ++code) EXPECT_EQ(ExitWindowsFlagsFor(code), 5u) << code;
    for (int code = 8; code <= 13; ++code) EXPECT_EQ(ExitWindowsFlagsFor(code), 12u) << code;
    ReplaceShutDownSteps(SystemShutDownSteps());
}

// Sleep and hibernation take the shutdown privilege as the shutdown does, then
// ask to suspend; the sound goes its own way.
TEST(ShutDownComputer, SuspendEnablesThePrivilegeThenAsksToSleepOrHibernate) {
    std::vector<std::string> steps;
    ReplaceShutDownSteps(RecordedSteps(steps));
    EXPECT_EQ(SuspendComputer(false), 0);
    EXPECT_EQ(SuspendComputer(true), 0);
    PlayDoneSound(false);
    PlayDoneSound(true);
    EXPECT_EQ(steps, (std::vector<std::string>{"privilege", "sleep", "privilege", "hibernate", "sound",
                                               "sound to its end"}));
    ReplaceShutDownSteps(SystemShutDownSteps());
}

// The real sound, played and waited for: it returns, with or without a sound
// device, and so it does right after an asynchronous one.
TEST(ShutDownComputer, TheRealSoundReturns) {
    const ShutDownSteps real = SystemShutDownSteps();
    real.playDoneSound(false);
    real.playDoneSound(true);
    real.playDoneSound(false);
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

}  // namespace
