// The conversion run under Wine with the real cmd.exe, as its window holds
// it: priority, one run at a time, Stop and the keys it types, and what a
// hundred runs leave behind.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/Handles.h"
#include "settings/VexiSettings.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/StopEncoderRun.h"
#include "supervision/tests/RunTestSupport.h"

namespace {

class EncoderRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
    }

    void TearDown() override {
        if (window_.Run().IsHeld()) window_.Run().Stop();
        window_.Run().ReleaseEndedRun();
    }

    RunStart Start(const std::string& script) { return window_.Run().Start({script}); }

    std::string EncoderLine(const std::string& encoder, const std::string& input, int milliseconds) const {
        return folder_.EncoderLine(encoder, input, milliseconds);
    }

    // Stop once the run's encoder runs. Under Wine, ending a job at the very
    // moment its interpreter is still being started can leave that process
    // in the job for good, so the folder's run never ends; a user never
    // stops a run within its first instant.
    void StopOnceConverting(const std::string& encoder) {
        EXPECT_TRUE(PumpUntil([&] { return CountProcessesAt(encoder) > 0; }, 10000));
        window_.Run().Stop();
    }

    TestRunWindow window_;
    TestFolder folder_{"vexi run"};
};

TEST_F(EncoderRunTest, PriorityFollowsTheSetting) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 5000));
    for (auto [setting, priorityClass] : {std::pair{0, BELOW_NORMAL_PRIORITY_CLASS}, {1, NORMAL_PRIORITY_CLASS}}) {
        g_tagVexiUserSetting.iNormPriority = setting;
        ASSERT_EQ(Start(script), RunStart::Started);
        EXPECT_EQ(::GetPriorityClass(window_.Run().State()->lanes[0].process.get()), static_cast<DWORD>(priorityClass));
        StopOnceConverting(encoder);
    }
}

TEST_F(EncoderRunTest, OnlyOneRunAtATime) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 5000));
    ASSERT_EQ(Start(script), RunStart::Started);
    const HANDLE first = window_.Run().State()->lanes[0].process.get();
    EXPECT_EQ(window_.Run().Start({script}), RunStart::RunGoing);
    EXPECT_EQ(window_.Run().State()->lanes[0].process.get(), first);
    StopOnceConverting(encoder);
}

TEST_F(EncoderRunTest, StopAfterTheRunEndedTouchesNothingElse) {
    TestFolder elsewhere("vexi decoy");
    Decoy decoy(elsewhere.AddFakeEncoder("mencoder.exe"));
    const std::string script = folder_.WriteScript("VexiConvert.bat", "echo done\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(window_.Run()); }, 10000));
    window_.Run().Stop();
    EXPECT_FALSE(window_.Run().IsHeld());
    EXPECT_TRUE(decoy.Running());
    window_.Run().Stop();  // nothing held: nothing done
}

TEST_F(EncoderRunTest, KeysAreNeverTypedIntoAWindowOfAnotherProgram) {
    const std::string script = folder_.WriteScript("VexiConvert.bat", "echo done\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    EncoderRunState& run = *window_.Run().State();
    HWND other = ::CreateWindowA("STATIC", "not the run's", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    run.consoleWindow = other;
    EXPECT_FALSE(SendInterruptKeys(run));
    ::DestroyWindow(other);
    EXPECT_FALSE(SendInterruptKeys(run));  // a window that no longer exists
    run.consoleWindow = nullptr;
    EXPECT_FALSE(SendInterruptKeys(run));
}

struct WindowSearch {
    const EncoderRunState* run;
    HWND found;
};

BOOL CALLBACK FindNotepadOfRun(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    char className[32] = "";
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "Notepad" && IsWindowOfRun(*search->run, window)) search->found = window;
    return TRUE;
}

// A program of the run with a window of its own stands in for the console window.
TEST_F(EncoderRunTest, KeysGoIntoTheRunsOwnWindowOnceItIsInFront) {
    const std::string script = folder_.WriteScript("VexiConvert.bat", "notepad.exe\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    EncoderRunState& run = *window_.Run().State();
    WindowSearch search{&run, nullptr};
    ASSERT_TRUE(PumpUntil([&] {
        ::EnumWindows(FindNotepadOfRun, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, 20000));
    run.consoleWindow = search.found;
    EXPECT_TRUE(SendInterruptKeys(run));
    HWND edit = ::FindWindowExA(search.found, nullptr, "Edit", nullptr);
    char text[64] = "";
    ::SendMessageA(edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "\r\n");  // Ctrl+C copies nothing; Enter starts a line
    window_.Run().Stop();
    EXPECT_FALSE(::IsWindow(search.found));
}

int CountOwnThreads() {
    UniqueHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot.get(), &entry); more; more = ::Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) ++count;
    }
    return count;
}

DWORD CountOwnHandles() {
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return count;
}

TEST_F(EncoderRunTest, AHundredRunsLeaveNoHandleAndNoThreadBehind) {
    const std::string script = folder_.WriteScript("VexiConvert.bat", "echo Pos: 1\r\n");
    auto oneRun = [&] {
        ASSERT_EQ(Start(script), RunStart::Started);
        ASSERT_TRUE(PumpUntil([&] { return RunOver(window_.Run()); }, 10000));
    };
    for (int i = 0; i < 3; ++i) oneRun();
    window_.Run().ReleaseEndedRun();
    const DWORD handles = CountOwnHandles();
    const int threads = CountOwnThreads();
    for (int i = 0; i < 100; ++i) oneRun();
    window_.Run().ReleaseEndedRun();
    EXPECT_LE(CountOwnHandles(), handles + 4);
    // A thread that is still ending (on a busy machine Wine may take a moment
    // over it) is not left behind; one that stays is.
    EXPECT_TRUE(PumpUntil([&] { return CountOwnThreads() == threads; }, 10000))
        << CountOwnThreads() << " threads, " << threads << " before the runs";
}

}  // namespace
