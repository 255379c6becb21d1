// A batch under Wine with the real cmd.exe and a fake encoder: each file's
// exit code and error output in its own section of the log, each file's
// result, what a file that did not finish leaves at its output, the run's
// journal, Stop after the current file, also while paused; in one lane and in
// several at once. How the main window shows a pause is tested in
// shell/tests/PauseShownWineTest.cpp.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/RunStatus.h"
#include "supervision/journal/InterruptedRun.h"
#include "supervision/journal/RunJournalFile.h"
#include "supervision/journal/RunJournalWriter.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/tests/BatchRunFixture.h"
#include "supervision/tests/RunTestSupport.h"
#include "supervision/tests/ScriptJob.h"

namespace {

class BatchRunTest : public BatchRunFixture<TestRunWindow> {
protected:
    // The file box's text: the input of each lane converting one, as the run's status has it.
    std::string Files() const {
        const std::shared_ptr<RunStatus> status = window_.Run().Status();
        return status ? status->Read().files : std::string();
    }
};

TEST_F(BatchRunTest, EachFileKeepsItsExitCodeItsErrorOutputAndItsResult) {
    const auto batch =
        Start({"a", "b", "c"}, {Line("a", 600), Line("b", 100, 3), Line("c", 600)});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 2000));
    EXPECT_TRUE(batch->SomeFileFailed());
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{
                                {0, FileResult::Converted}, {1, FileResult::Failed}, {2, FileResult::Converted}}));
    // Only a clean exit may earn a second try.
    EXPECT_TRUE(outcome.rows[0].second.encoderEndedWell);
    EXPECT_FALSE(outcome.rows[1].second.encoderEndedWell);
    EXPECT_EQ(outcome.tally.converted, 2);
    EXPECT_EQ(outcome.tally.failed, 1);
    EXPECT_EQ(outcome.tally.failedNames, std::vector<std::wstring>{L"b.avi"});
    EXPECT_TRUE(outcome.logWritten);
    for (int number : {1, 3}) {
        SCOPED_TRACE(number);
        EXPECT_NE(Section(number).find(", exit code 0\r\n"), std::string::npos) << Section(number);
        EXPECT_NE(Section(number).find("Video stream: done"), std::string::npos);
        EXPECT_EQ(Section(number).find("fake encoder failed"), std::string::npos);
    }
    EXPECT_NE(Section(2).find("Error output:\r\nPos: on the error stream\r\nfake encoder failed with 3\r\n"),
              std::string::npos)
        << Section(2);
    EXPECT_NE(Section(2).find(", exit code 3\r\n"), std::string::npos) << Section(2);
    EXPECT_NE(Log().find("  failed        " + Input("b")), std::string::npos) << Log();
    // The failed file had written part of its output: it is gone, and the log says so.
    EXPECT_FALSE(Exists(Output("b")));
    EXPECT_NE(Log().find("    Removed the incomplete output " + Output("b") + "\r\n"), std::string::npos) << Log();
    EXPECT_TRUE(Exists(Output("a")) && Exists(Output("c")));
    EXPECT_EQ(Log().find("Kept the output"), std::string::npos) << Log();
}

// Encoders that fail at once, one after another: each one's error output is
// all in its own section, however the end of one and the reading of its
// errors (and the next one's) fall.
TEST_F(BatchRunTest, ErrorOutputOfFilesEndingInQuickSuccessionStaysWithEachFile) {
    constexpr int kFiles = 24;
    std::vector<std::string> names;
    std::vector<std::string> lines;
    for (int i = 1; i <= kFiles; ++i) {
        names.push_back("f" + std::to_string(i));
        lines.push_back(Line(names.back(), 0, i));
    }
    const auto batch = Start(names, lines);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 60000));
    batch->Finish(false);
    for (int i = 1; i <= kFiles; ++i) {
        SCOPED_TRACE(i);
        const std::string section = Section(i);
        EXPECT_NE(section.find("fake encoder failed with " + std::to_string(i) + "\r\n"), std::string::npos) << section;
        EXPECT_EQ(section.find("fake encoder failed with "), section.rfind("fake encoder failed with ")) << section;
        EXPECT_NE(section.find(", exit code " + std::to_string(i) + "\r\n"), std::string::npos) << section;
    }
}

// A file the code page cannot name runs by its short path: the log, beside the
// interpreter's echo of the script line, names it so; the summary by its real name.
TEST_F(BatchRunTest, AFailedFileIsNamedByItsRealNameInTheSummaryAndByItsScriptPathInTheLog) {
    const std::wstring realName = L"\xD55C\xAD6D \xD83D\xDE00.avi";
    const auto batch = Start({"a", "b"}, {Line("a", 100, 3), Line("b", 100, 3)}, 1, {}, "", {L"D:\\in\\" + realName});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    const BatchOutcome outcome = batch->Finish(false);
    EXPECT_EQ(outcome.tally.failedNames, (std::vector<std::wstring>{realName, L"b.avi"}));
    EXPECT_NE(Section(1).find(": " + Input("a") + "\r\n"), std::string::npos) << Section(1);
}

TEST_F(BatchRunTest, StopAfterTheCurrentFileFinishesItAndStartsNoOther) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 3000), Line("b", 300), Line("c", 300)});
    ASSERT_TRUE(PumpUntil([&] { return Files() == Input("a"); }, 10000));
    ASSERT_TRUE(window_.Run().StopAfterCurrentFile());
    EXPECT_FALSE(window_.Run().StopAfterCurrentFile()) << "asked once already";
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(window_.EndTold()) << "the current file is still being converted";
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 2000)) << "the run ends as any run does";
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::NotConverted},
                                                                       {2, FileResult::NotConverted}}));
    EXPECT_EQ(::GetFileAttributesA(Output("b").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(Section(1).find(", exit code 0\r\n"), std::string::npos) << Log();
    EXPECT_EQ(Section(2), "");
    EXPECT_EQ(Read(Output("a")), "fake output, start, end") << "the current file's output stays";
}

// Taken back while the current file converts, the run goes on with every file.
TEST_F(BatchRunTest, StopAfterTheCurrentFileTakenBackLetsTheRunGoOn) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 2000), Line("b", 300), Line("c", 300)});
    ASSERT_TRUE(PumpUntil([&] { return Files() == Input("a"); }, 10000));
    ASSERT_TRUE(window_.Run().StopAfterCurrentFile());
    PumpUntil([] { return false; }, 300);
    ASSERT_TRUE(window_.Run().TakeBackStopAfterCurrentFile());
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
    const BatchOutcome outcome = batch->Finish(false);
    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::Converted},
                                                                       {2, FileResult::Converted}}));
    EXPECT_FALSE(window_.Run().TakeBackStopAfterCurrentFile()) << "nothing is held once the run is over";
}

// Pressed at any moment, also while the interpreter is starting its next
// program (which it creates suspended and lets go only once started), Stop
// after the current file ends the run: no program is left suspended for good.
TEST_F(BatchRunTest, StopAfterTheCurrentFileEndsTheRunWhenItLandsBetweenTwoPrograms) {
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::string> names;
        std::vector<std::string> lines;
        for (int i = 0; i < 40; ++i) {
            names.push_back("r" + std::to_string(round) + "f" + std::to_string(i));
            lines.push_back(Line(names.back(), 0));
        }
        const auto batch = Start(names, lines);
        // Staggered, so that the stop meets the interpreter at different points of its script.
        PumpUntil([] { return false; }, 200 + static_cast<DWORD>(round) * 53);
        window_.Run().StopAfterCurrentFile();
        const bool over = PumpUntil([&] { return RunOver(); }, 15000);
        ASSERT_TRUE(over) << Unfinished();
        ASSERT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 5000));
        batch->Finish(false);
    }
}

// Two lanes at once: files longest first, each to the lane with the least so
// far (a 12 s and a 3 s in lane 1, a 10 s and a 6 s in lane 2). Each file
// keeps its own exit code, error output and result, in a section saying its lane.
TEST_F(BatchRunTest, TwoLanesConvertAtOnceAndEachFileKeepsItsOwnOutcome) {
    const std::string leftOver = folder_.WriteScript("VexiConvert.lane3.bat", "echo an earlier run's third lane");
    const auto batch = Start({"a", "b", "c", "d"}, {Line("a", 1500), Line("b", 200, 3), Line("c", 600), Line("d", 300)},
                             2, {12, 10, 6, 3});
    EXPECT_EQ(::GetFileAttributesA(leftOver.c_str()), INVALID_FILE_ATTRIBUTES) << "an earlier run's lane script stays";
    EXPECT_EQ(Read(folder_.path() + "\\VexiConvert.lane1.bat"),
              "chcp 936\r\nset \"path=%path%\"\r\n" + Line("a", 1500) + "\r\n" + Line("d", 300));
    EXPECT_EQ(Read(folder_.path() + "\\VexiConvert.lane2.bat"),
              "chcp 936\r\nset \"path=%path%\"\r\n" + Line("b", 200, 3) + "\r\n" + Line("c", 600));
    // Both lanes' files show while both convert.
    EXPECT_TRUE(PumpUntil([&] { return Files().find(" | ") != std::string::npos; }, 10000))
        << Files();
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 2000));
    EXPECT_EQ(Files().find(" | "), std::string::npos) << "the last file stays alone";
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::Failed},
                                                                       {2, FileResult::Converted},
                                                                       {3, FileResult::Converted}}));
    EXPECT_EQ(outcome.tally.failedNames, std::vector<std::wstring>{L"b.avi"});
    struct Expected { int number; int lane; const char* exitCode; };
    for (const Expected& e : {Expected{1, 1, "0"}, Expected{2, 2, "3"}, Expected{3, 2, "0"}, Expected{4, 1, "0"}}) {
        SCOPED_TRACE(e.number);
        const std::string section = Section(e.number);
        const std::string heading =
            "=== File " + std::to_string(e.number) + " of 4 (lane " + std::to_string(e.lane) + "): ";
        EXPECT_EQ(section.rfind(heading, 0), 0u) << section;
        EXPECT_NE(section.find(std::string(", exit code ") + e.exitCode + "\r\n"), std::string::npos) << section;
        const bool failed = e.number == 2;
        EXPECT_EQ(section.find("fake encoder failed with 3") != std::string::npos, failed) << section;
        EXPECT_EQ(section.find("Video stream: done") != std::string::npos, !failed) << section;
    }
    EXPECT_NE(Log().find("--- Lane 1 of 2: " + folder_.path() + "\\VexiConvert.lane1.bat\r\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("--- Lane 2 of 2: "), std::string::npos);
}

TEST_F(BatchRunTest, StopAfterTheCurrentFileLetsEveryLaneFinishItsFile) {
    // The first two files take long enough that a busy machine still shows
    // both converting well before either ends: the stop comes while they run.
    const auto batch = Start({"a", "b", "c", "d"}, {Line("a", 5000), Line("b", 5000), Line("c", 300), Line("d", 300)},
                             2, {20, 19, 2, 1});
    ASSERT_TRUE(PumpUntil([&] { return Files() == Input("a") + " | " + Input("b"); }, 10000))
        << Files();
    ASSERT_TRUE(window_.Run().StopAfterCurrentFile());
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
    EXPECT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 2000)) << "the run ends as any run does";
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::Converted},
                                                                       {2, FileResult::NotConverted},
                                                                       {3, FileResult::NotConverted}}));
    EXPECT_EQ(::GetFileAttributesA(Output("c").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributesA(Output("d").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BatchRunTest, StopEndsEveryLane) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 30000), Line("b", 30000), Line("c", 30000)}, 3, {30, 30, 30});
    ASSERT_TRUE(PumpUntil([&] { return CountProcessesAt(encoder_) == 3; }, 10000)) << CountProcessesAt(encoder_);
    ASSERT_TRUE(PumpUntil([&] { return Exists(Output("a")) && Exists(Output("b")) && Exists(Output("c")); }, 10000));
    window_.Run().Stop();
    EXPECT_EQ(CountProcessesAt(encoder_), 0);
    const BatchOutcome outcome = batch->Finish(true);
    EXPECT_EQ(outcome.tally.notConverted, 3);
    EXPECT_EQ(outcome.tally.converted, 0);
    // Each lane's file was cut off in the middle: none of them is left under its name.
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_FALSE(Exists(Output(name))) << name;
        EXPECT_NE(Log().find("    Removed the incomplete output " + Output(name) + "\r\n"), std::string::npos) << Log();
    }
}

// Whatever a file that did not finish ran into, only what this run wrote goes:
// an earlier run's output that its encoder never opened stays, and so does a
// listed source that its output names (the encoder's own doing aside).
TEST_F(BatchRunTest, AFileThatDidNotFinishRemovesNothingTheRunDidNotWrite) {
    const std::string earlier = Output("a");
    const std::string source = folder_.path() + "\\source of c.avi";
    folder_.WriteScript("a.avi", "an earlier run's output");
    folder_.WriteScript("source of c.avi", "a source");
    const std::string untouched =
        "\"" + encoder_ + "\" -noodml \"" + Input("a") + "\" -o \"" + earlier + "\" -untouched -exit 2 100";
    const std::string intoTheSource = "\"" + encoder_ + "\" -noodml \"" + Input("b") + "\" -o \"" + source + "\" -exit 3 100";
    const std::string fromTheSource = "\"" + encoder_ + "\" -noodml \"" + source + "\" -o \"" + Output("c") + "\" 100";
    const auto batch = Start({"a", "b", "c"}, {untouched, intoTheSource, fromTheSource});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(outcome.tally.failed, 2);
    EXPECT_EQ(Read(earlier), "an earlier run's output");
    EXPECT_TRUE(Exists(source));
    EXPECT_NE(Log().find("    Kept the output, which this run did not write: " + earlier + "\r\n"), std::string::npos)
        << Log();
    EXPECT_NE(Log().find("    Kept the output, which is a listed source: " + source + "\r\n"), std::string::npos)
        << Log();
    EXPECT_EQ(Log().find("Removed"), std::string::npos) << Log();
}

// The journal as the run goes: written before the first file, as each file
// starts and ends, and closed at the end; the outputs whose encoder ended
// with exit code 0 are remembered, those of earlier runs carried forward.
TEST_F(BatchRunTest, TheJournalFollowsTheRunAndRemembersWhatFinishedWell) {
    const std::string journalPath = folder_.path() + "\\run.journal";
    RunJournal earlier;
    earlier.completed = {{"E:\\an earlier run.avi", {9, 9}, 1, 1}};
    ASSERT_TRUE(SaveRunJournal(journalPath, earlier));

    const auto batch = Start({"a", "b", "c"}, {Line("a", 300), Line("b", 3000, 4), Line("c", 300)}, 1, {}, journalPath);
    // The journal is written before the file box shows the file.
    ASSERT_TRUE(PumpUntil([&] { return Files() == Input("b"); }, 10000));
    RunJournal during;
    ASSERT_TRUE(LoadRunJournal(journalPath, during));
    ASSERT_EQ(during.files.size(), 3u);
    EXPECT_EQ(during.files[1].state, JournalFileState::Running);
    EXPECT_TRUE(during.open);
    EXPECT_TRUE(during.resumable);
    EXPECT_EQ(during.files[0].state, JournalFileState::Ended);
    EXPECT_EQ(during.files[0].exitCode, 0u);
    EXPECT_EQ(during.files[2].state, JournalFileState::Waiting);
    EXPECT_EQ(during.files[2].input, Input("c"));
    EXPECT_EQ(during.ownerProcess, ::GetCurrentProcessId());
    EXPECT_TRUE(IsOwnerRunning(during));
    EXPECT_FALSE(during.jobName.empty());
    RunJournal found;
    EXPECT_FALSE(FindInterruptedRun(journalPath, found)) << "a run whose owner runs is not interrupted";

    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    batch->Finish(false);
    RunJournal after;
    ASSERT_TRUE(LoadRunJournal(journalPath, after));
    EXPECT_FALSE(after.open);
    EXPECT_EQ(after.files[1].state, JournalFileState::Ended);
    EXPECT_EQ(after.files[1].exitCode, 4u);
    EXPECT_TRUE(EndedWell(after, StampFile(Output("a"), true)));
    EXPECT_TRUE(EndedWell(after, StampFile(Output("c"), true)));
    EXPECT_FALSE(Exists(Output("b")));
    ASSERT_EQ(after.completed.size(), 3u);
    EXPECT_EQ(after.completed[0].path, "E:\\an earlier run.avi");
}

// A program of the run that its interpreter created and has not let go yet:
// suspended once by its creation and once by the pause.
bool PauseCaughtAProgramStarting(HANDLE job) {
    for (DWORD process : ProcessesInJob(job)) {
        if (ProcessName(process) != "mencoder.exe") continue;
        for (DWORD thread : ThreadsOf(process)) {
            if (SuspendCountOf(thread) >= 2) return true;
        }
    }
    return false;
}

// Stop after the current file and Pause in either order, taken back or not,
// in one lane and in two: the run always ends, with no program left suspended
// in its job. The pause is taken again until it meets an interpreter in the
// middle of starting a program, which only goes on once the run does.
// Stop after the current file ends a lane whose file has ended at the run's
// first look at its lanes, kHeldLookInterval (100 ms) after the request; taken
// back before that look, no lane has ended and every file runs. Taken back
// later, as a loaded machine may make it, the case did not happen and is tried
// again. Timed by the performance counter: under Wine GetTickCount follows the
// server's clock, which lags on a loaded machine. The margin is for the
// server, which may time the look's wait from a moment late.
constexpr std::chrono::milliseconds kTakenBackBeforeTheFirstLook{50};
constexpr int kTriesToTakeBackInTime = 10;

TEST_F(BatchRunTest, StopAfterTheCurrentFileWhilePausedEndsTheRunOnceItGoesOn) {
    enum class Order { kPauseTickResume, kPauseTickUntickResume, kTickPauseResume };
    struct Case { Order order; std::size_t lanes; };
    for (const Case& c : {Case{Order::kPauseTickResume, 1}, Case{Order::kPauseTickResume, 2},
                          Case{Order::kPauseTickUntickResume, 1}, Case{Order::kPauseTickUntickResume, 2},
                          Case{Order::kTickPauseResume, 1}, Case{Order::kTickPauseResume, 2}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.order)) + " in " + std::to_string(c.lanes) + " lanes");
        bool takenBackInTime = true;
        for (int attempt = 0; attempt < kTriesToTakeBackInTime; ++attempt) {
            std::vector<std::string> names;
            std::vector<std::string> lines;
            std::vector<int> seconds;
            for (int i = 0; i < 30; ++i) {
                names.push_back("p" + std::to_string(static_cast<int>(c.order)) + "l" + std::to_string(c.lanes) + "a" +
                                std::to_string(attempt) + "f" + std::to_string(i));
                lines.push_back(Line(names.back(), 0));
                seconds.push_back(1);
            }
            const auto batch = Start(names, lines, c.lanes, seconds);
            HANDLE job = window_.Run().State()->job.get();
            if (c.order == Order::kTickPauseResume) {
                ASSERT_TRUE(window_.Run().StopAfterCurrentFile());
                window_.Run().Pause(true);
            } else {
                bool caught = false;
                for (int tried = 0; tried < 400 && !caught; ++tried) {
                    window_.Run().Pause(true);
                    caught = PauseCaughtAProgramStarting(job);
                    if (!caught) {
                        window_.Run().Pause(false);
                        PumpUntil([] { return false; }, 1 + static_cast<DWORD>(tried % 7) * 3);
                    }
                }
                ASSERT_TRUE(caught) << "no pause met a program being started";
                const auto ticked = std::chrono::steady_clock::now();
                ASSERT_TRUE(window_.Run().StopAfterCurrentFile());
                if (c.order == Order::kPauseTickUntickResume) {
                    ASSERT_TRUE(window_.Run().TakeBackStopAfterCurrentFile());
                    takenBackInTime = std::chrono::steady_clock::now() - ticked < kTakenBackBeforeTheFirstLook;
                }
            }
            PumpUntil([] { return false; }, 300);
            window_.Run().Pause(false);
            ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
            EXPECT_TRUE(ProcessesInJob(job).empty());
            ASSERT_TRUE(PumpUntil([&] { return window_.EndTold(); }, 5000));
            const BatchOutcome outcome = batch->Finish(false);
            if (!takenBackInTime) continue;
            // A file that ran ended converted or failed; one that never started was not converted.
            std::string results;
            long ran = 0;
            for (const auto& row : outcome.rows) {
                results += std::string(" ") + ResultWord(row.second.result);
                ran += row.second.result != FileResult::NotConverted ? 1 : 0;
            }
            if (c.order == Order::kPauseTickUntickResume) {
                EXPECT_EQ(ran, 30) << results;
            } else {
                EXPECT_LT(ran, 30) << "no further file starts:" << results;
            }
            if (c.order == Order::kPauseTickResume) EXPECT_GT(ran, 0) << "the file being started finishes";
            break;
        }
        EXPECT_TRUE(takenBackInTime) << "Stop after the current file was never taken back within "
                                     << kTakenBackBeforeTheFirstLook.count() << " ms";
    }
}

}  // namespace
