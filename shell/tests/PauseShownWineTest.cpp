// Pause as the main window shows it, under Wine with the real cmd.exe and a
// fake encoder: every lane held still, the Pause button, the caption, the
// taskbar and the computer free to sleep; another window's request, and Stop
// while paused. The batch itself is tested in supervision/tests/BatchRunWineTest.cpp.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "resources/resource.h"
#include "shell/tests/RecordingTaskbar.h"
#include "shell/tests/RunTestSupport.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/WatchedRun.h"
#include "supervision/pause/JobPause.h"
#include "supervision/tests/BatchRunFixture.h"
#include "supervision/tests/ScriptJob.h"

namespace {

// Threads of the job's live processes that are not suspended.
int RunningThreadsOf(HANDLE job) {
    int running = 0;
    for (DWORD process : ProcessesInJob(job)) {
        const std::vector<DWORD> threads = ThreadsOf(process);
        if (ProcessEnded(process)) continue;
        for (DWORD thread : threads) running += SuspendCountOf(thread) == 0 ? 1 : 0;
    }
    return running;
}

// Whether the computer is kept awake. A call without ES_CONTINUOUS leaves the
// state as it is, and tells it.
bool KeptAwake() { return (::SetThreadExecutionState(0) & ES_SYSTEM_REQUIRED) != 0; }

class PauseTest : public BatchRunFixture<TestMainWindow> {
protected:
    void SetUp() override {
        BatchRunFixture::SetUp();
        ::CoInitialize(nullptr);
        taskbar_ = std::make_unique<RecordingTaskbar>();
        ASSERT_TRUE(taskbar_->Registered());
    }
    void TearDown() override {
        BatchRunFixture::TearDown();
        taskbar_.reset();
        ::CoUninitialize();
    }

    // Waits while the fake encoder outside the run prints about `seconds` more.
    bool ClockRuns(double seconds) {
        const long long before = std::max(FileSizeOf(clockOutput_), 0LL);
        const long long bytes = static_cast<long long>(seconds * 20 * 26);  // status lines of about 26 bytes, 20 a second
        return PumpUntil([&] { return FileSizeOf(clockOutput_) >= before + bytes; }, 60000);
    }

    RunSnapshot Status() const { return window_.Run().State()->status->Read(); }
    HANDLE Job() const { return window_.Run().State()->job.get(); }
    std::string Caption() const { return WindowText(window_.get()); }
    bool ShowsPaused() const { return window_.Text(IDC_PAUSE) == LoadLocalText(IDS_RESUME); }
    std::string PausedCaption() const { return "Vexi Video Engine - " + LoadLocalText(IDS_CAPTION_PAUSED) + " - "; }

    std::unique_ptr<RecordingTaskbar> taskbar_;
    std::string clockOutput_ = folder_.path() + "\\clock.txt";
    OutsideProcess clock_{"\"" + folder_.AddFakeEncoder("clock.exe") + "\" 600000", clockOutput_};
};

// Both lanes held still for three seconds while a process outside the run
// goes on; the window shows the pause: Resume, the caption, the taskbar, the
// computer free to sleep. The time left neither moves meanwhile nor counts
// the pause afterwards.
TEST_F(PauseTest, PauseHoldsEveryLaneAndShowsItUntilResume) {
    EXPECT_FALSE(window_.IsEnabled(IDC_PAUSE)) << "before a run";
    // Started with the test, the clock may be slow to start on a busy machine.
    ASSERT_TRUE(ClockRuns(0.5)) << "the process outside the run never ran";
    Start({"a", "b"}, {Line("a", 600000), Line("b", 600000)}, 2, {60, 60});
    EXPECT_TRUE(window_.IsEnabled(IDC_PAUSE));
    ASSERT_TRUE(PumpUntil([&] { return CountProcessesAt(encoder_) == 2 && Status().progress.secondsLeft > 0; }, 20000));
    EXPECT_TRUE(KeptAwake());

    window_.Run().Pause(true);
    EXPECT_EQ(RunningThreadsOf(Job()), 0);
    for (DWORD thread : ThreadsOf(clock_.Id())) EXPECT_EQ(SuspendCountOf(thread), 0) << "outside the run";
    ASSERT_TRUE(PumpUntil([&] { return ShowsPaused(); }, 3000)) << window_.Text(IDC_PAUSE);
    EXPECT_TRUE(window_.IsEnabled(IDC_PAUSE));
    EXPECT_EQ(Caption().rfind(PausedCaption(), 0), 0u) << Caption();
    EXPECT_EQ(taskbar_->StateOf(window_.get()), TBPF_PAUSED);
    EXPECT_FALSE(KeptAwake());
    // What the encoders wrote just before the pause is read by now.
    ASSERT_TRUE(ClockRuns(0.5));
    const RunSnapshot paused = Status();
    const std::string pausedCaption = Caption();
    EXPECT_TRUE(paused.paused);
    ASSERT_TRUE(ClockRuns(3)) << "the process outside the run stopped";
    EXPECT_EQ(RunningThreadsOf(Job()), 0);
    EXPECT_EQ(Status().statusLine, paused.statusLine);
    EXPECT_EQ(Status().progress.secondsLeft, paused.progress.secondsLeft);
    EXPECT_EQ(Caption(), pausedCaption);

    window_.Run().Pause(false);
    EXPECT_GT(RunningThreadsOf(Job()), 0);
    ASSERT_TRUE(PumpUntil([&] { return !ShowsPaused(); }, 3000));
    EXPECT_EQ(window_.Text(IDC_PAUSE), LoadLocalText(IDS_PAUSE));
    EXPECT_FALSE(Status().paused);
    EXPECT_EQ(Caption().find(LoadLocalText(IDS_CAPTION_PAUSED)), std::string::npos) << Caption();
    EXPECT_EQ(taskbar_->StateOf(window_.get()), TBPF_NORMAL);
    EXPECT_TRUE(KeptAwake());
    // The run goes on where it was: the pause, three times as long as what ran before it, is not in the pace.
    ASSERT_TRUE(PumpUntil([&] { return Status().statusLine != paused.statusLine; }, 5000));
    ASSERT_TRUE(ClockRuns(1));
    const int left = Status().progress.secondsLeft;
    EXPECT_GT(left, 0);
    EXPECT_LE(left, paused.progress.secondsLeft * 3 / 2 + 2) << "at the pause: " << paused.progress.secondsLeft;
}

// Another window of the folder (here as this process watches the run) asks;
// the run's own window holds the pause. Once that window has closed, the run
// goes on and no window can pause it any more; Stop from the other window
// still ends it.
TEST_F(PauseTest, AnotherWindowPausesThroughTheRunsOwnWindowAndItsClosingLetsTheRunGoOn) {
    Start({"a"}, {Line("a", 600000)}, 1, {60});
    ASSERT_TRUE(PumpUntil([&] { return window_.Text(IDC_ENCODEINFO).rfind("Pos:", 0) == 0; }, 10000));
    std::optional<WatchedRun> watchedRun = WatchedRun::OfFolder();
    ASSERT_TRUE(watchedRun.has_value());
    const std::shared_ptr<const RunStatus> watched = watchedRun->Status();
    EXPECT_TRUE(watched->Read().pausable);
    EXPECT_FALSE(watched->Read().paused);

    for (bool pause : {true, false, true}) {
        SCOPED_TRACE(pause);
        watchedRun->Pause(pause);
        ASSERT_TRUE(PumpUntil([&] { return watched->Read().paused == pause && ShowsPaused() == pause; }, 3000));
        EXPECT_EQ(RunningThreadsOf(Job()) == 0, pause);
    }

    window_.Run().LetGoOn();  // the run's own window closes, paused
    EXPECT_FALSE(watched->Read().paused);
    EXPECT_FALSE(watched->Read().pausable);
    EXPECT_GT(RunningThreadsOf(Job()), 0);
    watchedRun->Pause(true);
    ASSERT_TRUE(ClockRuns(1.5));  // the window's timer comes by meanwhile
    EXPECT_FALSE(watched->Read().paused);
    EXPECT_GT(RunningThreadsOf(Job()), 0);

    watchedRun->Stop();
    EXPECT_EQ(CountProcessesAt(encoder_), 0);
    EXPECT_TRUE(PumpUntil([&] { return window_.IsEnabled(IDC_START); }, 5000)) << "the run's own window saw its end";
}

// Stop while paused ends the run as Stop does: every process, the files it
// was converting not converted; the window shows no pause any more.
TEST_F(PauseTest, StopWhilePausedEndsTheRunAsStopDoes) {
    const auto batch = Start({"a", "b"}, {Line("a", 600000), Line("b", 300)}, 1, {60, 1});
    ASSERT_TRUE(PumpUntil([&] { return window_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    window_.Run().Pause(true);
    ASSERT_TRUE(PumpUntil([&] { return ShowsPaused(); }, 3000));
    const std::vector<DWORD> processes = ProcessesInJob(Job());
    window_.Run().Stop();
    window_.Stopped();
    for (DWORD process : processes) EXPECT_TRUE(ProcessEnded(process)) << process;
    EXPECT_EQ(ResultsOf(batch->Finish(true).rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::NotConverted},
                                                                                 {1, FileResult::NotConverted}}));
    EXPECT_FALSE(window_.IsEnabled(IDC_PAUSE));
    EXPECT_EQ(window_.Text(IDC_PAUSE), LoadLocalText(IDS_PAUSE));
    EXPECT_EQ(Caption(), "Vexi Video Engine");
    EXPECT_EQ(taskbar_->StateOf(window_.get()), TBPF_NOPROGRESS);
    EXPECT_FALSE(KeptAwake());
}

}  // namespace
