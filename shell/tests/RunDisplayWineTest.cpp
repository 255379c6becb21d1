// A conversion run under Wine with the real cmd.exe as the main window shows
// it: scripts that run a fake encoder, the texts the window shows of them,
// its controls, Stop, and a start that fails. The run itself is tested in
// supervision/tests/EncoderRunWineTest.cpp.
#include <windows.h>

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

namespace {

// Every text the run sets into the two boxes, in order.
std::map<HWND, std::vector<std::string>> g_textsSet;
// The procedure each box had before SetUp replaced it; RecordingEditProc looks it up by window, so
// a box must have its entry here before it gets a message.
std::map<HWND, WNDPROC> g_originalProcs;

// Notes each text and then hands the message on, so the box still shows it and main_.Text() works
// as usual. The text is copied into a string because the pointer in lParam need only be valid
// while the message is handled.
LRESULT CALLBACK RecordingEditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) g_textsSet[window].push_back(reinterpret_cast<const char*>(lParam));
    return ::CallWindowProcA(g_originalProcs[window], window, message, wParam, lParam);
}

class EncoderRunTest : public ::testing::Test {
protected:
    // The settings and the recorded texts are globals that outlive a test, so each test starts by
    // putting them back. main_ and its boxes already exist here, being members of the fixture.
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        g_textsSet.clear();
        for (int id : {IDC_FILEINFO, IDC_ENCODEINFO}) {
            HWND box = ::GetDlgItem(main_.get(), id);
            // SetWindowLongPtrA returns the procedure it replaces, which is the one to keep. From
            // here on every text set into the box is recorded, the ones a test expects at the
            // run's end included.
            g_originalProcs[box] = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingEditProc)));
        }
    }

    void TearDown() override {
        // A failed ASSERT leaves the test body at once, perhaps with encoders still going. A run
        // that ended by itself is still held too, so Stop is called for it as well.
        if (main_.Run().IsHeld()) main_.Run().Stop();
        main_.Run().ReleaseEndedRun();
    }

    // Looks up by control id; a box that was given no text yields an empty list, not an error.
    const std::vector<std::string>& TextsSet(int id) { return g_textsSet[::GetDlgItem(main_.get(), id)]; }

    // Starts the script as Start does: controls off first, back on when the start fails.
    RunStart Start(const std::string& script) { return main_.Start({script}); }

    // The run ended by itself and every worker of it has ended.
    bool RunOver() const { return ::RunOver(main_.Run()); }

    std::string EncoderLine(const std::string& encoder, const std::string& input, int milliseconds) const {
        return folder_.EncoderLine(encoder, input, milliseconds);
    }

    // Members are destroyed in reverse order, so folder_ goes before main_. The run must have
    // ended in TearDown by then, or its scripts would outlive their folder object.
    TestMainWindow main_;
    TestFolder folder_{"vexi run"};
};

// Two conversions in one script: the file box must get each input once, in script order, and the
// encoding box status lines followed by an empty text.
TEST_F(EncoderRunTest, ARunShowsStatusAndEachInputFileThenEndsByItself) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    // In a batch file %% stands for one percent sign, so "100%%" is expected back as "100%". The
    // second name holds bytes outside ASCII, and chcp changes the console's code page before
    // either encoder runs; the names must still come back byte for byte.
    const std::string script = folder_.WriteScript(
        "VexiConvert.bat", "chcp 936\r\n" + EncoderLine(encoder, "D:\\first & (1) 100%%.avi", 300) +
                               EncoderLine(encoder, "D:\\\xB5\xDA\xB6\xFE.avi", 300));
    ASSERT_EQ(Start(script), RunStart::Started);
    EXPECT_FALSE(main_.IsEnabled(IDC_START));
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 20000));

    // The workers can be over before the window has handled the message of the run's end, which is
    // what enables Start, so the test pumps a little longer.
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000));
    EXPECT_EQ(TextsSet(IDC_FILEINFO),
              (std::vector<std::string>{"D:\\first & (1) 100%.avi", "D:\\\xB5\xDA\xB6\xFE.avi"}));
    // Status lines while it runs; emptied at its end.
    std::vector<std::string> statusTexts = TextsSet(IDC_ENCODEINFO);
    // Two at the least: one status line and the empty text of the end, which is taken off before
    // the loop looks at the rest.
    ASSERT_GE(statusTexts.size(), 2u);
    EXPECT_EQ(statusTexts.back(), "");
    statusTexts.pop_back();
    for (const std::string& text : statusTexts) {
        EXPECT_EQ(text.compare(0, 4, "Pos:"), 0) << text;
        EXPECT_EQ(text.find("error stream"), std::string::npos);
    }
    // The encoding box is emptied at the end, but the file box keeps the last input.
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
    // Rounded up to whole seconds: 3400 ms gives 3 + 1 = 4, and the check below then allows 6
    // texts. At twenty lines a second, showing each line would give about sixty.
    const DWORD seconds = (::GetTickCount() - start) / 1000 + 1;

    std::vector<std::string> texts = TextsSet(IDC_ENCODEINFO);
    ASSERT_GE(texts.size(), 3u) << "the line moves while the file converts";
    EXPECT_EQ(texts.back(), "") << "the box is emptied at the end";
    texts.pop_back();
    EXPECT_LE(texts.size(), seconds + 2) << "a tick a second, the file's start and the end";
    // The position must have moved on, so the box was given new lines and not the first one again.
    EXPECT_GT(ReadStatusPosition(texts.back()), ReadStatusPosition(texts.front()));
    EXPECT_EQ(main_.Text(IDC_ENCODEINFO), "");
}

// The folder's name is full of characters cmd.exe gives a meaning to. With delayed expansion on,
// !path! would be replaced by the variable's value, so its arrival as written shows that it is
// off.
TEST_F(EncoderRunTest, TheScriptPathIsTakenWholeAndExclamationMarksStayAsWritten) {
    TestFolder odd("vexi a&b (c) 100% !x! ;");
    const std::string script = odd.WriteScript("VexiConvert.bat", "echo Pos: !path! 50%%\r\n");
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 10000));
    // The echoed line begins like a status line and is shown as one, though no encoder ran; the
    // empty text is the end of the run.
    EXPECT_EQ(TextsSet(IDC_ENCODEINFO), (std::vector<std::string>{"Pos: !path! 50%", ""}));
}

TEST_F(EncoderRunTest, APathThatCannotRunIsRefusedAndNothingStarts) {
    // 260 letters for the name alone pass MAX_PATH, whatever the folder's length; the other path
    // is short enough but names no file. Both must give the same answer.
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

// Null is what a failed thread start returns; the other workers start as usual, so the run has to
// undo a start that is partly done.
HANDLE StartAllButRefusedWorker(LPTHREAD_START_ROUTINE worker, LPVOID param) {
    return worker == g_refusedWorker ? nullptr : StartWorkerThread(worker, param);
}

// A run whose worker cannot start is no run: the window shows none, so
// nothing of the script may go on behind it, unseen and out of Stop's reach.
TEST_F(EncoderRunTest, AWorkerThatCannotStartLeavesNothingOfTheScriptGoing) {
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string output = folder_.path() + "\\out.avi";
    const std::string script = folder_.WriteScript("VexiConvert.bat", EncoderLine(encoder, "D:\\a.avi", 3000));
    // Each worker is refused in turn, as a different part of the run already exists at each
    // failure. The starter is given at construction, so every round needs a window of its own.
    for (LPTHREAD_START_ROUTINE refused : {ExitWatcherThread, OutputReaderThread, ErrorDrainThread}) {
        g_refusedWorker = refused;
        TestMainWindow main(StartAllButRefusedWorker);
        EXPECT_EQ(main.Start({script}), RunStart::WorkerFailed);
        EXPECT_TRUE(main.IsEnabled(IDC_START)) << "the window shows no run";
        EXPECT_FALSE(main.Run().IsGoing());
        EXPECT_FALSE(IsFolderRunGoing());
        // The wait is meant to run out: for a whole second neither an encoder process nor an
        // output file may appear. The encoder would take three seconds, long enough to be noticed.
        EXPECT_FALSE(PumpUntil([&] { return CountProcessesAt(encoder) > 0 || ::GetFileAttributesA(output.c_str()) !=
                                                                                  INVALID_FILE_ATTRIBUTES; },
                               1000))
            << "the script went on behind the window";
        main.Run().Stop();
        ::DeleteFileA(output.c_str());
    }
}

// The countdown is switched on in the settings here, so its absence at the end is due to Stop and
// not to the settings.
TEST_F(EncoderRunTest, StopEndsOnlyThisRunsProcessesAndOffersNoCountdown) {
    g_tagVexiUserSetting.iNormShutDown = 1;
    TestFolder elsewhere("vexi decoy");
    // The same program name in another folder: a Stop that picked processes by name alone would
    // end this one too.
    Decoy decoy(elsewhere.AddFakeEncoder("mencoder.exe"));
    const std::string encoder = folder_.AddFakeEncoder("mencoder.exe");
    const std::string script = folder_.WriteScript(
        "VexiConvert.bat", EncoderLine(encoder, "D:\\long.avi", 30000) + EncoderLine(encoder, "D:\\never.avi", 30000));
    ASSERT_EQ(Start(script), RunStart::Started);
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_ENCODEINFO).rfind("Pos:", 0) == 0; }, 10000));
    // The script runs its lines one after another, so the second encoder has not started yet.
    ASSERT_EQ(CountProcessesAt(encoder), 1);
    // Stop lets go of the run, so this reference keeps its state and handles alive for the checks
    // that follow.
    const std::shared_ptr<EncoderRunState> run = main_.Run().State();

    const DWORD before = ::GetTickCount();
    main_.Run().Stop();
    const DWORD stopMilliseconds = ::GetTickCount() - before;
    main_.Stopped();
    std::printf("stop took %lu ms\n", stopMilliseconds);

    EXPECT_FALSE(main_.Run().IsHeld());
    EXPECT_EQ(CountProcessesAt(encoder), 0);
    // Starts at 0, so that a query that fails cannot pass for the expected exit code 1.
    DWORD exitCode = 0;
    ::GetExitCodeProcess(run->lanes[0].process.get(), &exitCode);
    EXPECT_EQ(exitCode, 1u);
    EXPECT_TRUE(ThreadEnded(run->lanes[0].outputReaderThread) && ThreadEnded(run->lanes[0].errorDrainThread) &&
                ThreadEnded(run->exitWatcherThread));
    EXPECT_TRUE(decoy.Running());
    EXPECT_TRUE(main_.IsEnabled(IDC_START));
    // The condition is never true: this just handles messages for 300 ms, so a countdown opened by
    // a late message would be there to find.
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(FindCountdownWindow(), nullptr);
    // The second input never showed up, so the script did not go on to its next line.
    EXPECT_EQ(TextsSet(IDC_FILEINFO), std::vector<std::string>{"D:\\long.avi"});
}

// Calls the two functions directly, without a run. Three buttons need both an idle window and
// player mode off: with player 1 they stay off even after the run.
TEST_F(EncoderRunTest, ControlsFollowTheRunAndPlayerModeKeepsItsThreeButtonsOff) {
    const int always[] = {IDC_ADD,      IDC_DELETE, IDC_CLEAR,   IDC_START,   IDC_CLOSE,      IDC_OUTPATH,
                          IDC_SAVEFLAG, IDC_BROWSE, IDC_SETTING, IDC_FILELIST, IDC_ADD_FOLDER, IDC_ADD_SUBFOLDERS};
    const int freeModeOnly[] = {IDC_HELP_BUTTON, IDC_GENERATE, IDC_RUNSCRIPT};
    for (int player : {1, 0}) {
        g_tagVexiUserSetting.iOtherEnableVexiPlayer = player;
        for (bool running : {true, false}) {
            // Disabled first and enabled second, so each check of enabled controls follows a real
            // change.
            running ? DisableControlsDuringRun(main_.get()) : EnableControlsAfterRun(main_.get());
            for (int id : always) EXPECT_EQ(main_.IsEnabled(id), !running) << id;
            for (int id : freeModeOnly) EXPECT_EQ(main_.IsEnabled(id), !running && player == 0) << id;
            EXPECT_TRUE(main_.IsEnabled(IDC_STOP));
            EXPECT_TRUE(main_.IsEnabled(IDC_ABOUT));
        }
    }
}

}  // namespace
