// Pausing a job under Wine with the real cmd.exe and a fake encoder that
// prints into a file: every thread of the job stops, nothing outside it does,
// a process that starts as the pause is taken is held too, and the release
// resumes exactly what the pause suspended. A fake encoder outside the job
// prints on meanwhile: it is the clock the tests wait on.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "settings/VexiSettings.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/pause/JobPause.h"
#include "supervision/tests/RunTestSupport.h"
#include "supervision/tests/ScriptJob.h"

namespace {

// About a second of the fake encoder's status lines.
constexpr long long kSecondOfOutput = 20 * 26;

class JobPauseTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.path() + "\\" + name; }

    // The fake encoder printing for `milliseconds`, its output appended to `name`.
    std::string EncoderLine(int milliseconds, const std::string& name) const {
        return "\"" + encoder_ + "\" " + std::to_string(milliseconds) + " >> \"" + Path(name) + "\"\r\n";
    }

    std::string Script(const std::string& lines) const { return folder_.WriteScript("pause test.bat", lines); }

    // Waits until the file has grown by `bytes` from its size now (a missing file counts as empty).
    static bool Grows(const std::string& path, long long bytes = 1) {
        const long long before = std::max(FileSizeOf(path), 0LL);
        return PumpUntil([&] { return FileSizeOf(path) >= before + bytes; }, 30000);
    }

    // While the fake encoder outside the job prints about a second more, none
    // of `files` grows and the job keeps the same processes.
    void ExpectStillForASecond(HANDLE job, const std::vector<std::string>& files) {
        std::vector<long long> sizes;
        for (const std::string& file : files) sizes.push_back(FileSizeOf(file));
        std::vector<DWORD> processes = ProcessesInJob(job);
        ASSERT_TRUE(Grows(Path("outside.txt"), kSecondOfOutput)) << "the process outside the job stopped";
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(FileSizeOf(files[i]), sizes[i]) << files[i];
        std::vector<DWORD> now = ProcessesInJob(job);
        std::sort(processes.begin(), processes.end());
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, processes);
    }

    // Every process of the job that has not ended has a thread, and each of
    // its threads is suspended at least once.
    static void ExpectEveryThreadSuspended(HANDLE job) {
        const std::vector<DWORD> processes = ProcessesInJob(job);
        EXPECT_FALSE(processes.empty());
        for (DWORD process : processes) {
            const std::vector<DWORD> threads = ThreadsOf(process);
            if (ProcessEnded(process)) continue;
            EXPECT_FALSE(threads.empty()) << "process " << process << " has no thread";
            for (DWORD thread : threads) EXPECT_GE(SuspendCountOf(thread), 1) << "thread " << thread;
        }
    }

    static void ExpectSuspendCounts(DWORD process, int count) {
        const std::vector<DWORD> threads = ThreadsOf(process);
        EXPECT_FALSE(threads.empty());
        for (DWORD thread : threads) EXPECT_EQ(SuspendCountOf(thread), count) << "thread " << thread;
    }

    // Suspends (or, with `resume`, resumes) every thread of `process` once.
    static void SuspendThreadsOf(DWORD process, bool resume = false) {
        for (DWORD id : ThreadsOf(process)) {
            UniqueHandle thread(::OpenThread(THREAD_SUSPEND_RESUME, FALSE, id));
            resume ? ::ResumeThread(thread.get()) : ::SuspendThread(thread.get());
        }
    }

    TestFolder folder_{"vexi pause"};
    std::string encoder_ = folder_.AddFakeEncoder("mencoder.exe");
    OutsideProcess outside_{"\"" + encoder_ + "\" 600000", Path("outside.txt")};
};

TEST_F(JobPauseTest, EveryThreadOfTheJobStopsNothingOutsideItAndTheReleaseResumesExactlyThat) {
    ScriptJob run(Script(EncoderLine(600000, "encoder.txt")), Path("interpreter.txt"));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(Grows(Path("encoder.txt")));
    // The interpreter, suspended by someone else already, stays so after the release.
    const DWORD interpreter = ::GetProcessId(run.Interpreter());
    SuspendThreadsOf(interpreter);
    {
        JobPause pause(run.Job());
        // The interpreter, its console host and the encoder.
        EXPECT_GE(pause.SuspendedThreadCount(), ProcessesInJob(run.Job()).size());
        EXPECT_GE(ProcessesInJob(run.Job()).size(), 2u);
        ExpectEveryThreadSuspended(run.Job());
        ExpectSuspendCounts(interpreter, 2);
        ExpectSuspendCounts(outside_.Id(), 0);
        ExpectStillForASecond(run.Job(), {Path("encoder.txt"), Path("interpreter.txt")});
    }
    ExpectSuspendCounts(interpreter, 1);
    for (DWORD process : ProcessesInJob(run.Job())) {
        if (process != interpreter) ExpectSuspendCounts(process, 0);
    }
    EXPECT_TRUE(Grows(Path("encoder.txt"), kSecondOfOutput));
    SuspendThreadsOf(interpreter, true);
    ExpectSuspendCounts(interpreter, 0);
}

// A script that starts one short-lived process after another: pauses taken
// the moment the job reports a new process, and at other moments, each hold
// every process of the job. (PauseSweepTest shows why each pass is needed.)
TEST_F(JobPauseTest, AProcessThatStartsWhileThePauseIsTakenIsHeldToo) {
    ScriptJob run(Script(":again\r\n" + EncoderLine(0, "starts.txt") + "goto again\r\n"), Path("interpreter.txt"));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(Grows(Path("starts.txt")));
    for (int round = 0; round < 3; ++round) {
        // What the job reported so far is old; the next new process is the one.
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = nullptr;
        while (::GetQueuedCompletionStatus(run.Port(), &message, &key, &detail, 0)) continue;
        do {
            ASSERT_TRUE(::GetQueuedCompletionStatus(run.Port(), &message, &key, &detail, 10000));
        } while (message != JOB_OBJECT_MSG_NEW_PROCESS);
        JobPause pause(run.Job());
        ExpectEveryThreadSuspended(run.Job());
        ExpectStillForASecond(run.Job(), {Path("starts.txt"), Path("interpreter.txt")});
    }
    // A new process lives for 50 ms at least: one that got away would still run here.
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        ::Sleep(round % 23);
        JobPause pause(run.Job());
        ExpectEveryThreadSuspended(run.Job());
    }
    EXPECT_TRUE(Grows(Path("starts.txt"), 3 * 26));  // the loop goes on
}

TEST_F(JobPauseTest, AJobEndedWhilePausedIsGoneAndTheReleaseTouchesNothingElse) {
    ScriptJob run(Script(EncoderLine(600000, "encoder.txt")), Path("interpreter.txt"));
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(Grows(Path("encoder.txt")));
    const std::vector<DWORD> processes = ProcessesInJob(run.Job());
    {
        JobPause pause(run.Job());
        ASSERT_GT(pause.SuspendedThreadCount(), 0u);
        ASSERT_TRUE(::TerminateJobObject(run.Job(), 1));
        EXPECT_TRUE(PumpUntil([&] { return ProcessesInJob(run.Job()).empty(); }, 10000));
        for (DWORD process : processes) EXPECT_TRUE(ProcessEnded(process)) << process;
    }
    ExpectSuspendCounts(outside_.Id(), 0);
    EXPECT_TRUE(Grows(Path("outside.txt")));
    JobPause empty(run.Job());
    EXPECT_EQ(empty.SuspendedThreadCount(), 0u);
}

// The run as Start makes it, paused: Stop ends it as ever (its keys go to a
// console that cannot take them), and the pause let go afterwards touches nothing.
TEST_F(JobPauseTest, StopWhilePausedEndsTheRunAsStopDoes) {
    TestRunWindow main;
    g_tagVexiUserSetting = kBuiltInUserSetting;
    g_tagVexiUserSetting.iNormShutDown = 0;
    ASSERT_EQ(main.Run().Start({Script(EncoderLine(600000, "encoder.txt"))}), RunStart::Started);
    ASSERT_TRUE(Grows(Path("encoder.txt")));
    const std::shared_ptr<EncoderRunState> run = main.Run().State();
    const std::vector<DWORD> processes = ProcessesInJob(run->job.get());
    {
        JobPause pause(run->job.get());
        ASSERT_GT(pause.SuspendedThreadCount(), 0u);
        const DWORD before = ::GetTickCount();
        main.Run().Stop();
        std::printf("Stop while paused took %lu ms\n", static_cast<unsigned long>(::GetTickCount() - before));
        EXPECT_TRUE(ProcessesInJob(run->job.get()).empty());
        for (DWORD process : processes) EXPECT_TRUE(ProcessEnded(process)) << process;
    }
    EXPECT_FALSE(main.Run().IsHeld());
    ExpectSuspendCounts(outside_.Id(), 0);
    main.Run().ReleaseEndedRun();
}

}  // namespace
