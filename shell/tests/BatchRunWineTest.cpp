// A batch under Wine with the real cmd.exe and a fake encoder: each file's
// exit code and error output in its own section of the log, each file's
// result, what a file that did not finish leaves at its output, the run's
// journal, Stop after the current file, and Pause; in one lane and in several
// at once.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/LocalText.h"
#include "dialogkit/Dialog.h"
#include "engine/LaneScriptFiles.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/InterruptedRun.h"
#include "supervision/JobPause.h"
#include "supervision/OutputFiles.h"
#include "supervision/RunJournalFile.h"
#include "supervision/WatchedRun.h"
#include "supervision/tests/ScriptJob.h"
#include "shell/tests/RecordingTaskbar.h"
#include "shell/tests/RunTestSupport.h"

namespace {

// Each row's result, without the rest of its verdict.
class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        encoder_ = folder_.AddFakeEncoder("mencoder.exe");
    }
    void TearDown() override {
        if (main_.Run().IsHeld()) main_.Run().Stop();
        main_.Run().ReleaseEndedRun();
    }

    std::string Input(const std::string& name) const { return "D:\\in\\" + name + ".avi"; }
    std::string Output(const std::string& name) const { return folder_.path() + "\\" + name + ".avi"; }

    // One encoder line: the fake encoder on `name` for `milliseconds`, failing with `exitCode` unless 0.
    std::string Line(const std::string& name, int milliseconds, int exitCode = 0) const {
        return "\"" + encoder_ + "\" -noodml \"" + Input(name) + "\" -o \"" + Output(name) + "\"" +
               (exitCode != 0 ? " -exit " + std::to_string(exitCode) : std::string()) + " " +
               std::to_string(milliseconds);
    }

    // Starts the script of `lines`, one row a line, with a batch, as Start
    // does: in `lanes` lanes, the files weighing `seconds` each (by name),
    // with a journal at `journal` when one is named, and reached through short
    // names from the `realPaths` given.
    std::shared_ptr<BatchMonitor> Start(const std::vector<std::string>& names, const std::vector<std::string>& lines,
                                        std::size_t lanes = 1, const std::vector<int>& seconds = {},
                                        const std::string& journal = "", const std::vector<std::wstring>& realPaths = {}) {
        ConvertScript rows;
        rows.setUpLines = {"chcp 936", "set \"path=%path%\""};
        for (const std::string& line : lines) rows.rows.emplace_back().line = line;
        const std::string text = rows.Text();
        script_ = folder_.WriteScript("VexiConvert.bat", text);
        std::vector<_tagVexiFileList> entries;
        for (std::size_t i = 0; i < names.size(); ++i) {
            _tagVexiFileList entry;
            entry.sListFilePath = Input(names[i]);
            if (i < seconds.size()) entry.iListPlayTime = seconds[i];
            if (i < realPaths.size()) entry.wsListRealPath = realPaths[i];
            entries.push_back(entry);
        }
        // Each line names its row's input, so the rows are found as Start has them.
        BatchPlan plan = PlanChosenScript(script_, text, entries);
        AssignLanes(plan, lanes);
        std::string failed;
        if (plan.lanes.size() > 1) {
            EXPECT_TRUE(WriteLaneScripts(script_, LaneScriptTexts(plan, rows), failed)) << failed;
        }
        const std::vector<std::string> scripts = plan.laneScripts;
        std::unique_ptr<RunJournalWriter> writer;
        if (!journal.empty()) {
            std::vector<std::string> list;
            for (const _tagVexiFileList& entry : entries) list.push_back(entry.sListFilePath);
            writer = std::make_unique<RunJournalWriter>(journal, list, std::vector<JournalFile>());
        }
        auto batch = std::make_shared<BatchMonitor>(std::move(plan), std::move(writer));
        EXPECT_EQ(main_.Start(scripts, batch), RunStart::Started);
        return batch;
    }

    static bool Ended(const UniqueHandle& thread) {
        return !thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
    }
    // Every process and worker of the run has ended.
    bool RunOver() {
        const auto& run = main_.Run().State();
        if (!run || IsProcessRunning(*run) || !Ended(run->exitWatcherThread) || !Ended(run->processWatchThread)) {
            return false;
        }
        for (const RunLane& lane : run->lanes) {
            if (!Ended(lane.outputReaderThread) || !Ended(lane.errorDrainThread)) return false;
        }
        return true;
    }

    // What of the run has not ended yet, for a failure message.
    std::string Unfinished() const {
        const auto& run = main_.Run().State();
        if (!run) return "no run";
        std::string left = "processes in the job:";
        for (DWORD id : ProcessesInJob(run->job.get())) left += " " + std::to_string(id) + " " + ProcessName(id);
        left += IsProcessRunning(*run) ? "; an interpreter runs" : "";
        left += Ended(run->exitWatcherThread) ? "" : "; the exit watcher";
        left += Ended(run->processWatchThread) ? "" : "; the process watch";
        for (const RunLane& lane : run->lanes) {
            left += Ended(lane.outputReaderThread) ? "" : "; an output reader";
            left += Ended(lane.errorDrainThread) ? "" : "; an error reader";
        }
        return left;
    }

    static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::string Log() const { return Read(script_.substr(0, script_.size() - 4) + ".log"); }
    // The log's section of file `number`.
    std::string Section(int number) const {
        const std::string log = Log();
        const std::size_t start = log.find("=== File " + std::to_string(number) + " of");  // " (lane n)" may follow
        if (start == std::string::npos) return "";
        std::size_t end = log.find("=== File ", start + 1);
        if (end == std::string::npos) end = log.find("Results:", start);
        return log.substr(start, end - start);
    }

    TestMainWindow main_;
    TestFolder folder_{"vexi batch"};
    std::string encoder_;
    std::string script_;
};

TEST_F(BatchRunTest, EachFileKeepsItsExitCodeItsErrorOutputAndItsResult) {
    const auto batch =
        Start({"a", "b", "c"}, {Line("a", 600), Line("b", 100, 3), Line("c", 600)});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000));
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
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    ASSERT_TRUE(main_.Run().StopAfterCurrentFile());
    EXPECT_FALSE(main_.Run().StopAfterCurrentFile()) << "asked once already";
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(main_.IsEnabled(IDC_START)) << "the current file is still being converted";
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000)) << "the run ends as any run does";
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
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    ASSERT_TRUE(main_.Run().StopAfterCurrentFile());
    PumpUntil([] { return false; }, 300);
    ASSERT_TRUE(main_.Run().TakeBackStopAfterCurrentFile());
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
    const BatchOutcome outcome = batch->Finish(false);
    EXPECT_EQ(ResultsOf(outcome.rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::Converted},
                                                                       {2, FileResult::Converted}}));
    EXPECT_FALSE(main_.Run().TakeBackStopAfterCurrentFile()) << "nothing is held once the run is over";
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
        main_.Run().StopAfterCurrentFile();
        const bool over = PumpUntil([&] { return RunOver(); }, 15000);
        ASSERT_TRUE(over) << Unfinished();
        ASSERT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 5000));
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
    EXPECT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO).find(" | ") != std::string::npos; }, 10000))
        << main_.Text(IDC_FILEINFO);
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000));
    EXPECT_EQ(main_.Text(IDC_FILEINFO).find(" | "), std::string::npos) << "the last file stays alone";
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
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a") + " | " + Input("b"); }, 10000))
        << main_.Text(IDC_FILEINFO);
    ASSERT_TRUE(main_.Run().StopAfterCurrentFile());
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000)) << "the run ends as any run does";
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
    main_.Run().Stop();
    main_.Stopped();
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
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("b"); }, 10000));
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

// --- Pause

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

class PauseTest : public BatchRunTest {
protected:
    void SetUp() override {
        BatchRunTest::SetUp();
        ::CoInitialize(nullptr);
        taskbar_ = std::make_unique<RecordingTaskbar>();
        ASSERT_TRUE(taskbar_->Registered());
    }
    void TearDown() override {
        BatchRunTest::TearDown();
        IsWatchedRunGoing();  // forgets a watched run that has ended
        taskbar_.reset();
        ::CoUninitialize();
    }

    // Waits while the fake encoder outside the run prints about `seconds` more.
    bool ClockRuns(double seconds) {
        const long long before = std::max(FileSizeOf(clockOutput_), 0LL);
        const long long bytes = static_cast<long long>(seconds * 20 * 26);  // status lines of about 26 bytes, 20 a second
        return PumpUntil([&] { return FileSizeOf(clockOutput_) >= before + bytes; }, 60000);
    }

    RunSnapshot Status() const { return main_.Run().State()->status->Read(); }
    HANDLE Job() const { return main_.Run().State()->job.get(); }
    std::string Caption() const { return WindowText(main_.get()); }
    bool ShowsPaused() const { return main_.Text(IDC_PAUSE) == LoadLocalText(IDS_RESUME); }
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
    EXPECT_FALSE(main_.IsEnabled(IDC_PAUSE)) << "before a run";
    // Started with the test, the clock may be slow to start on a busy machine.
    ASSERT_TRUE(ClockRuns(0.5)) << "the process outside the run never ran";
    Start({"a", "b"}, {Line("a", 600000), Line("b", 600000)}, 2, {60, 60});
    EXPECT_TRUE(main_.IsEnabled(IDC_PAUSE));
    ASSERT_TRUE(PumpUntil([&] { return CountProcessesAt(encoder_) == 2 && Status().progress.secondsLeft > 0; }, 20000));
    EXPECT_TRUE(KeptAwake());

    main_.Run().Pause(true);
    EXPECT_EQ(RunningThreadsOf(Job()), 0);
    for (DWORD thread : ThreadsOf(clock_.Id())) EXPECT_EQ(SuspendCountOf(thread), 0) << "outside the run";
    ASSERT_TRUE(PumpUntil([&] { return ShowsPaused(); }, 3000)) << main_.Text(IDC_PAUSE);
    EXPECT_TRUE(main_.IsEnabled(IDC_PAUSE));
    EXPECT_EQ(Caption().rfind(PausedCaption(), 0), 0u) << Caption();
    EXPECT_EQ(taskbar_->StateOf(main_.get()), TBPF_PAUSED);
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

    main_.Run().Pause(false);
    EXPECT_GT(RunningThreadsOf(Job()), 0);
    ASSERT_TRUE(PumpUntil([&] { return !ShowsPaused(); }, 3000));
    EXPECT_EQ(main_.Text(IDC_PAUSE), LoadLocalText(IDS_PAUSE));
    EXPECT_FALSE(Status().paused);
    EXPECT_EQ(Caption().find(LoadLocalText(IDS_CAPTION_PAUSED)), std::string::npos) << Caption();
    EXPECT_EQ(taskbar_->StateOf(main_.get()), TBPF_NORMAL);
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
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_ENCODEINFO).rfind("Pos:", 0) == 0; }, 10000));
    const std::shared_ptr<const RunStatus> watched = WatchFolderRun();
    ASSERT_NE(watched, nullptr);
    EXPECT_TRUE(watched->Read().pausable);
    EXPECT_FALSE(watched->Read().paused);

    for (bool pause : {true, false, true}) {
        SCOPED_TRACE(pause);
        PauseWatchedRun(pause);
        ASSERT_TRUE(PumpUntil([&] { return watched->Read().paused == pause && ShowsPaused() == pause; }, 3000));
        EXPECT_EQ(RunningThreadsOf(Job()) == 0, pause);
    }

    main_.Run().LetGoOn();  // the run's own window closes, paused
    EXPECT_FALSE(watched->Read().paused);
    EXPECT_FALSE(watched->Read().pausable);
    EXPECT_GT(RunningThreadsOf(Job()), 0);
    PauseWatchedRun(true);
    ASSERT_TRUE(ClockRuns(1.5));  // the window's timer comes by meanwhile
    EXPECT_FALSE(watched->Read().paused);
    EXPECT_GT(RunningThreadsOf(Job()), 0);

    StopWatchedRun();
    EXPECT_EQ(CountProcessesAt(encoder_), 0);
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 5000)) << "the run's own window saw its end";
}

// Stop while paused ends the run as Stop does: every process, the files it
// was converting not converted; the window shows no pause any more.
TEST_F(PauseTest, StopWhilePausedEndsTheRunAsStopDoes) {
    const auto batch = Start({"a", "b"}, {Line("a", 600000), Line("b", 300)}, 1, {60, 1});
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    main_.Run().Pause(true);
    ASSERT_TRUE(PumpUntil([&] { return ShowsPaused(); }, 3000));
    const std::vector<DWORD> processes = ProcessesInJob(Job());
    main_.Run().Stop();
    main_.Stopped();
    for (DWORD process : processes) EXPECT_TRUE(ProcessEnded(process)) << process;
    EXPECT_EQ(ResultsOf(batch->Finish(true).rows), (std::vector<std::pair<long, FileResult>>{{0, FileResult::NotConverted},
                                                                                 {1, FileResult::NotConverted}}));
    EXPECT_FALSE(main_.IsEnabled(IDC_PAUSE));
    EXPECT_EQ(main_.Text(IDC_PAUSE), LoadLocalText(IDS_PAUSE));
    EXPECT_EQ(Caption(), "Vexi Video Engine");
    EXPECT_EQ(taskbar_->StateOf(main_.get()), TBPF_NOPROGRESS);
    EXPECT_FALSE(KeptAwake());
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
TEST_F(BatchRunTest, StopAfterTheCurrentFileWhilePausedEndsTheRunOnceItGoesOn) {
    enum class Order { kPauseTickResume, kPauseTickUntickResume, kTickPauseResume };
    struct Case { Order order; std::size_t lanes; };
    for (const Case& c : {Case{Order::kPauseTickResume, 1}, Case{Order::kPauseTickResume, 2},
                          Case{Order::kPauseTickUntickResume, 1}, Case{Order::kPauseTickUntickResume, 2},
                          Case{Order::kTickPauseResume, 1}, Case{Order::kTickPauseResume, 2}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.order)) + " in " + std::to_string(c.lanes) + " lanes");
        std::vector<std::string> names;
        std::vector<std::string> lines;
        std::vector<int> seconds;
        for (int i = 0; i < 30; ++i) {
            names.push_back("p" + std::to_string(static_cast<int>(c.order)) + "l" + std::to_string(c.lanes) + "f" +
                            std::to_string(i));
            lines.push_back(Line(names.back(), 0));
            seconds.push_back(1);
        }
        const auto batch = Start(names, lines, c.lanes, seconds);
        HANDLE job = main_.Run().State()->job.get();
        if (c.order == Order::kTickPauseResume) {
            ASSERT_TRUE(main_.Run().StopAfterCurrentFile());
            main_.Run().Pause(true);
        } else {
            bool caught = false;
            for (int tried = 0; tried < 400 && !caught; ++tried) {
                main_.Run().Pause(true);
                caught = PauseCaughtAProgramStarting(job);
                if (!caught) {
                    main_.Run().Pause(false);
                    PumpUntil([] { return false; }, 1 + static_cast<DWORD>(tried % 7) * 3);
                }
            }
            ASSERT_TRUE(caught) << "no pause met a program being started";
            ASSERT_TRUE(main_.Run().StopAfterCurrentFile());
            if (c.order == Order::kPauseTickUntickResume) ASSERT_TRUE(main_.Run().TakeBackStopAfterCurrentFile());
        }
        PumpUntil([] { return false; }, 300);
        main_.Run().Pause(false);
        ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000)) << Unfinished();
        EXPECT_TRUE(ProcessesInJob(job).empty());
        ASSERT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 5000));
        const BatchOutcome outcome = batch->Finish(false);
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
    }
}

}  // namespace
