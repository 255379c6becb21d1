// The conversion run under Wine with the real cmd.exe: scripts that run a fake
// encoder, the texts the main window shows of them, Stop, and what a run leaves behind.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/Handles.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/RunControls.h"
#include "shell/tests/RunTestSupport.h"
#include "supervision/BatchProgress.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/ExitWatcher.h"
#include "supervision/FolderRun.h"
#include "supervision/OutputReader.h"
#include "supervision/StopEncoderRun.h"

namespace {

// Every text the run sets into the two boxes, in order.
std::map<HWND, std::vector<std::string>> g_textsSet;
// SetUp fills an entry for each box as it swaps the procedure in. RecordingEditProc forwards every
// message through it, so a box subclassed without an entry here would be handed a null procedure.
std::map<HWND, WNDPROC> g_originalProcs;

// The boxes are subclassed with the A functions, so WM_SETTEXT arrives with a char string in
// lParam and the message must go on through CallWindowProcA. The text is noted before the box
// takes it. A window procedure runs on the thread that created the window, so texts sent from a
// worker thread are recorded here without a lock.
LRESULT CALLBACK RecordingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) g_textsSet[window].push_back(reinterpret_cast<const char*>(lParam));
    return ::CallWindowProcA(g_originalProcs[window], window, message, wParam, lParam);
}

class EncoderRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global and some tests change them, so each test starts again from the
        // built-in ones.
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        g_textsSet.clear();
        for (int id : {IDC_FILEINFO, IDC_ENCODEINFO}) {
            HWND box = ::GetDlgItem(main_.get(), id);
            g_originalProcs[box] = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingEditProc)));
        }
    }

    void TearDown() override {
        if (main_.Run().IsHeld()) main_.Run().Stop();
        main_.Run().ReleaseEndedRun();
    }

    // A box that never received a text gets an empty list here, so a test can compare without
    // looking for the entry first.
    const std::vector<std::string>& TextsSet(int id) { return g_textsSet[::GetDlgItem(main_.get(), id)]; }

    // Starts the script as Start does: controls off first, back on when the start fails.
    RunStart Start(const std::string& script) { return main_.Start({script}); }

    // A handle that was never set counts as ended. The wait of zero only polls, so it can be
    // called from inside a PumpUntil condition.
    static bool ThreadEnded(const UniqueHandle& thread) {
        return !thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
    }

    // The run ended by itself and every worker of it has ended.
    bool RunOver() {
        const auto& run = main_.Run().State();
        return run && !IsProcessRunning(*run) && ThreadEnded(run->lanes[0].outputReaderThread) &&
               ThreadEnded(run->lanes[0].errorDrainThread) && ThreadEnded(run->exitWatcherThread);
    }

    // The duration comes last because the fake encoder reads its last argument as milliseconds.
    // The input is only a name and need not exist, but a percent sign in it must be doubled by the
    // caller, as in any batch file. Every line writes the same out.avi, so a later line overwrites
    // the output of an earlier one.
    std::string EncoderLine(const std::string& encoder, const std::string& input, int milliseconds) {
        return "\"" + encoder + "\" -noodml \"" + input + "\" -o \"" + folder_.path() + "\\out.avi\" " +
               std::to_string(milliseconds) + "\r\n";
    }

    TestMainWindow main_;
    // The blank in the name makes every script and encoder path depend on correct quoting.
    TestFolder folder_{"vexi run"};
};

TEST_F(EncoderRunTest, ARunShowsStatusAndEachInputFileThenEndsByItself) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript(
        "VexiConvert.bat", "chcp 936\r\n" + EncoderLine(encoder, "D:\\first & (1) 100%%.avi", 300) +
                               EncoderLine(encoder, "D:\\\xB5\xDA\xB6\xFE.avi", 300));
    ASSERT_EQ(Start(script), RunStart::Started);
    EXPECT_FALSE(main_.IsEnabled(IDC_START));
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 20000));

    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000));
    EXPECT_EQ(TextsSet(IDC_FILEINFO),
              (std::vector<std::string>{"D:\\first & (1) 100%.avi", "D:\\\xB5\xDA\xB6\xFE.avi"}));
    // Status lines while it runs; emptied at its end.
    std::vector<std::string> statusTexts = TextsSet(IDC_ENCODEINFO);
    ASSERT_GE(statusTexts.size(), 2u);
    EXPECT_EQ(statusTexts.back(), "");
    statusTexts.pop_back();
    for (const std::string& text : statusTexts) {
        EXPECT_EQ(text.compare(0, 4, "Pos:"), 0) << text;
        EXPECT_EQ(text.find("error stream"), std::string::npos);
    }
    EXPECT_EQ(main_.Text(IDC_FILEINFO), "D:\\\xB5\xDA\xB6\xFE.avi");
    EXPECT_TRUE(main_.Run().IsHeld());  // Stop can still release it
}

// The encoder writes twenty status lines a second; the box shows the latest
// of them once a second, the last one as the run ends, and is emptied then.
TEST_F(EncoderRunTest, TheEncodingBoxShowsTheLatestStatusLineOnceASecond) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 3000));
    const DWORD start = ::GetTickCount();
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return RunOver() && main_.IsEnabled(IDC_START); }, 20000));
    const DWORD seconds = (::GetTickCount() - start) / 1000 + 1;

    std::vector<std::string> texts = TextsSet(IDC_ENCODEINFO);
    ASSERT_GE(texts.size(), 3u) << "the line moves while the file converts";
    EXPECT_EQ(texts.back(), "") << "the box is emptied at the end";
    texts.pop_back();
    EXPECT_LE(texts.size(), seconds + 2) << "a tick a second, the file's start and the end";
    EXPECT_GT(ReadStatusPosition(texts.back()), ReadStatusPosition(texts.front()));
    EXPECT_EQ(main_.Text(IDC_ENCODEINFO), "");
}

TEST_F(EncoderRunTest, TheScriptPathIsTakenWholeAndExclamationMarksStayAsWritten) {
    TestFolder odd("vexi a&b (c) 100% !x! ;");
    const std::string script = odd.WriteScript("VexiConvert.bat", "echo Pos: !path! 50%%\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 10000));
    EXPECT_EQ(TextsSet(IDC_ENCODEINFO), (std::vector<std::string>{"Pos: !path! 50%", ""}));
}

TEST_F(EncoderRunTest, APathThatCannotRunIsRefusedAndNothingStarts) {
    const std::string tooLong = folder_.path() + "\\" + std::string(260, 'a') + ".bat";
    const std::string missing = folder_.path() + "\\missing.bat";
    for (const std::string& script : {tooLong, missing}) {
        EXPECT_EQ(Start(script), RunStart::ScriptMissing) << script;
        EXPECT_FALSE(main_.Run().IsHeld());
        EXPECT_TRUE(main_.IsEnabled(IDC_START));
    }
}

// The one worker that the starter below refuses to start.
LPTHREAD_START_ROUTINE g_refusedWorker = nullptr;

HANDLE StartAllButRefusedWorker(LPTHREAD_START_ROUTINE worker, LPVOID param) {
    return worker == g_refusedWorker ? nullptr : StartWorkerThread(worker, param);
}

// A run whose worker cannot start is no run: the window shows none, so
// nothing of the script may go on behind it, unseen and out of Stop's reach.
TEST_F(EncoderRunTest, AWorkerThatCannotStartLeavesNothingOfTheScriptGoing) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string output = folder_.path() + "\\out.avi";
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 3000));
    for (LPTHREAD_START_ROUTINE refused : {ExitWatcherThread, OutputReaderThread, ErrorDrainThread}) {
        g_refusedWorker = refused;
        TestMainWindow main(StartAllButRefusedWorker);
        EXPECT_EQ(main.Start({script}), RunStart::WorkerFailed);
        EXPECT_TRUE(main.IsEnabled(IDC_START)) << "the window shows no run";
        EXPECT_FALSE(main.Run().IsGoing());
        EXPECT_FALSE(IsFolderRunGoing());
        EXPECT_FALSE(PumpUntil([&] { return CountProcessesAt(encoder) > 0 || ::GetFileAttributesA(output.c_str()) !=
                                                                                  INVALID_FILE_ATTRIBUTES; },
                               1000))
            << "the script went on behind the window";
        main.Run().Stop();
        ::DeleteFileA(output.c_str());
    }
}

TEST_F(EncoderRunTest, PriorityFollowsTheSetting) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 5000));
    for (auto [setting, priorityClass] : {std::pair{0, BELOW_NORMAL_PRIORITY_CLASS}, {1, NORMAL_PRIORITY_CLASS}}) {
        g_tagVexiUserSetting.iNormPriority = setting;
        ASSERT_EQ(Start(script), RunStart::Started);
        EXPECT_EQ(::GetPriorityClass(main_.Run().State()->lanes[0].process.get()), static_cast<DWORD>(priorityClass));
        main_.Run().Stop();
    }
}

TEST_F(EncoderRunTest, OnlyOneRunAtATime) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 5000));
    ASSERT_EQ(Start(script), RunStart::Started);
    const HANDLE first = main_.Run().State()->lanes[0].process.get();
    EXPECT_EQ(main_.Run().Start({script}), RunStart::RunGoing);
    EXPECT_EQ(main_.Run().State()->lanes[0].process.get(), first);
}

// A process named like the encoder that this run did not start.
class Decoy {
public:
    // CreateProcessA may write into the command line, hence the local string and its data(). The
    // decoy lives for 60 seconds unless ended sooner. If it cannot be created, Running() is false
    // and the tests that expect it alive fail.
    explicit Decoy(const std::string& path) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + path + "\" 60000";
        PROCESS_INFORMATION created{};
        ::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                         nullptr, &startup, &created);
        process_.reset(created.hProcess);
        // Takes the thread handle only to close it at the end of the constructor.
        UniqueHandle thread(created.hThread);
    }
    // Waits for the real end, since a running program's file cannot be deleted. The tests declare
    // the decoy's folder before the decoy, so the folder goes after it.
    ~Decoy() {
        ::TerminateProcess(process_.get(), 0);
        ::WaitForSingleObject(process_.get(), 5000);
    }
    bool Running() const { return ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT; }

private:
    UniqueHandle process_;
};

TEST_F(EncoderRunTest, StopEndsOnlyThisRunsProcessesAndOffersNoCountdown) {
    g_tagVexiUserSetting.iNormShutDown = 1;
    TestFolder elsewhere("vexi decoy");
    Decoy decoy(elsewhere.AddFakeEncoder("mencoder.exe"));
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript(
        "VexiConvert.bat", EncoderLine(encoder, "D:\\long.avi", 30000) + EncoderLine(encoder, "D:\\never.avi", 30000));
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_ENCODEINFO).rfind("Pos:", 0) == 0; }, 10000));
    ASSERT_EQ(CountProcessesAt(encoder), 1);
    const std::shared_ptr<EncoderRunState> run = main_.Run().State();

    const DWORD before = ::GetTickCount();
    main_.Run().Stop();
    const DWORD stopMilliseconds = ::GetTickCount() - before;
    main_.Stopped();
    std::printf("stop took %lu ms\n", stopMilliseconds);

    EXPECT_FALSE(main_.Run().IsHeld());
    EXPECT_EQ(CountProcessesAt(encoder), 0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(run->lanes[0].process.get(), &exitCode);
    EXPECT_EQ(exitCode, 1u);
    EXPECT_TRUE(ThreadEnded(run->lanes[0].outputReaderThread) && ThreadEnded(run->lanes[0].errorDrainThread) &&
                ThreadEnded(run->exitWatcherThread));
    EXPECT_TRUE(decoy.Running());
    EXPECT_TRUE(main_.IsEnabled(IDC_START));
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(FindCountdownWindow(), nullptr);
    EXPECT_EQ(TextsSet(IDC_FILEINFO), std::vector<std::string>{"D:\\long.avi"});
}

TEST_F(EncoderRunTest, StopAfterTheRunEndedTouchesNothingElse) {
    TestFolder elsewhere("vexi decoy");
    Decoy decoy(elsewhere.AddFakeEncoder("mencoder.exe"));
    const std::string script = folder_.WriteScript("VexiConvert.bat", "echo done\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 10000));
    main_.Run().Stop();
    EXPECT_FALSE(main_.Run().IsHeld());
    EXPECT_TRUE(decoy.Running());
    main_.Run().Stop();  // nothing held: nothing done
}

TEST_F(EncoderRunTest, KeysAreNeverTypedIntoAWindowOfAnotherProgram) {
    const std::string script = folder_.WriteScript("VexiConvert.bat", "echo done\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    EncoderRunState& run = *main_.Run().State();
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
    // The class name alone could match a Notepad opened by someone else, so the window must also
    // belong to the run. The enumeration goes on after a match, and the last match counts.
    if (std::string(className) == "Notepad" && IsWindowOfRun(*search->run, window)) search->found = window;
    return TRUE;
}

// A program of the run with a window of its own stands in for the console window.
TEST_F(EncoderRunTest, KeysGoIntoTheRunsOwnWindowOnceItIsInFront) {
    const std::string script = folder_.WriteScript("VexiConvert.bat", "notepad.exe\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    EncoderRunState& run = *main_.Run().State();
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
    main_.Run().Stop();
    EXPECT_FALSE(::IsWindow(search.found));
}

int CountOwnThreads() {
    // A thread snapshot covers the whole system whatever process id is passed, so the loop has to
    // pick out this process's threads.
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
        ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 10000));
    };
    for (int i = 0; i < 3; ++i) oneRun();
    main_.Run().ReleaseEndedRun();
    const DWORD handles = CountOwnHandles();
    const int threads = CountOwnThreads();
    for (int i = 0; i < 100; ++i) oneRun();
    main_.Run().ReleaseEndedRun();
    EXPECT_LE(CountOwnHandles(), handles + 4);
    // A thread that is still ending (on a busy machine Wine may take a moment
    // over it) is not left behind; one that stays is.
    EXPECT_TRUE(PumpUntil([&] { return CountOwnThreads() == threads; }, 10000))
        << CountOwnThreads() << " threads, " << threads << " before the runs";
}

TEST_F(EncoderRunTest, ControlsFollowTheRunAndPlayerModeKeepsItsThreeButtonsOff) {
    const int always[] = {IDC_ADD,      IDC_DELETE, IDC_CLEAR,   IDC_START,   IDC_CLOSE,      IDC_OUTPATH,
                          IDC_SAVEFLAG, IDC_BROWSE, IDC_SETTING, IDC_FILELIST, IDC_ADD_FOLDER, IDC_ADD_SUBFOLDERS};
    const int freeModeOnly[] = {IDC_HELP_BUTTON, IDC_GENERATE, IDC_RUNSCRIPT};
    // Player mode comes first, so the round with 0 has to switch on three buttons that were off
    // until then. With player 1 and no run, the long list is enabled while those three stay
    // disabled.
    for (int player : {1, 0}) {
        g_tagVexiUserSetting.iOtherEnableVexiPlayer = player;
        for (bool running : {true, false}) {
            running ? DisableControlsDuringRun(main_.get()) : EnableControlsAfterRun(main_.get());
            for (int id : always) EXPECT_EQ(main_.IsEnabled(id), !running) << id;
            for (int id : freeModeOnly) EXPECT_EQ(main_.IsEnabled(id), !running && player == 0) << id;
            EXPECT_TRUE(main_.IsEnabled(IDC_STOP));
            EXPECT_TRUE(main_.IsEnabled(IDC_ABOUT));
        }
    }
}

}  // namespace
