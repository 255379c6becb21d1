// The batch monitor's state machine on a fake system: which file each lane's
// lines and encoder ends belong to, each file's verdict by its exit code and
// output, Stop and stop after the current file, which outputs a file that did
// not finish leaves, the journal's and the progress's records, the log's text.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "supervision/BatchMonitor.h"
#include "supervision/tests/FakeMonitorSystem.h"

void PrintTo(const FileVerdict& verdict, std::ostream* out) {
    *out << ResultWord(verdict.result) << (verdict.encoderEndedWell ? ", ended well" : "") << ", \"" << verdict.reason
         << "\"" << (verdict.machineFault ? ", machine fault" : "");
}

namespace {

std::string Input(const std::string& name) { return "D:\\in\\" + name + ".avi"; }
std::string Output(const std::string& name) { return "D:\\out\\" + name + ".avi"; }

// The files of `names`, one list row each, in lanes `lanes` (none: one lane of all).
BatchPlan PlanOf(const std::vector<std::string>& names, const std::vector<std::vector<std::size_t>>& lanes = {}) {
    BatchPlan plan;
    plan.scriptPath = "D:\\out\\VexiConvert.bat";
    plan.logPath = "D:\\out\\VexiConvert.log";
    for (std::size_t i = 0; i < names.size(); ++i) {
        PlannedFile file;
        file.row = static_cast<long>(i);
        file.echoedInput = file.input = Input(names[i]);
        file.output = Output(names[i]);
        file.sourceHasVideo = true;
        plan.files.push_back(file);
    }
    plan.lanes = lanes;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        plan.laneScripts.push_back("D:\\out\\VexiConvert.lane" + std::to_string(lane + 1) + ".bat");
    }
    return plan;
}

// One thing a run's workers tell the monitor, in a lane.
struct Step {
    enum Kind {
        Echo,          // the interpreter echoes the file's encoder line; the encoder writes its output
        EchoOnly,      // the same, and its output stays as it was
        Status,        // the encoder's status line
        Errors,        // error output, read before its encoder ends
        Exit,          // the lane's next encoder ends, with `code` when `known`
        OtherProcess,  // a program of the run that is not the encoder ends
    };
    Kind kind;
    std::size_t lane = 0;
    std::string text;  // the file's name; the status line; the error output
    std::uint32_t code = 0;
    bool known = true;
    std::size_t unread = 0;  // its error output still in the pipe when it ended
};

Step Echo(std::size_t lane, const std::string& name) { return {Step::Echo, lane, name}; }
Step EchoOnly(std::size_t lane, const std::string& name) { return {Step::EchoOnly, lane, name}; }
Step Status(std::size_t lane, const std::string& line) { return {Step::Status, lane, line}; }
Step Errors(std::size_t lane, const std::string& bytes) { return {Step::Errors, lane, bytes}; }
Step Exit(std::size_t lane, std::uint32_t code) { return {Step::Exit, lane, "", code}; }
Step ExitUnknown(std::size_t lane) { return {Step::Exit, lane, "", 0, false}; }
// Ends with `unreadErrors` still to be read from its error pipe; they come in the next Errors step.
Step ExitBefore(std::size_t lane, std::uint32_t code, const std::string& unreadErrors) {
    return {Step::Exit, lane, "", code, true, unreadErrors.size()};
}
Step OtherProcess(std::size_t lane) { return {Step::OtherProcess, lane, ""}; }

OutputLine EchoLine(const std::string& input) {
    return {"Z:\\out>\"Z:\\vexi\\mencoder.exe\" \"" + input + "\" -o out.avi", {OutputKind::EncoderEcho, input}};
}

// A fake system, a recording journal and the monitor they serve.
struct MonitoredRun {
    std::unique_ptr<FakeMonitorSystem> owned = std::make_unique<FakeMonitorSystem>();
    FakeMonitorSystem& system = *owned;  // set up before Start: the monitor stamps the files as it starts
    std::vector<std::string> journal;
    std::unique_ptr<BatchMonitor> monitor;

    BatchMonitor& Start(BatchPlan plan, bool processesWatched = true) {
        monitor = std::make_unique<BatchMonitor>(std::move(plan), std::make_unique<RecordingJournal>(journal), false,
                                                 ConvertedFileSteps{}, std::move(owned));
        if (processesWatched) monitor->OnProcessesWatched();
        return *monitor;
    }

    std::string OutputOf(const std::string& name) const {
        for (const PlannedFile& file : monitor->Plan().files) {
            if (file.input == Input(name)) return file.output;
        }
        return Output(name);
    }

    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::Echo:
                    system.Write(OutputOf(step.text));
                    monitor->OnOutputLines(step.lane, {EchoLine(Input(step.text))});
                    break;
                case Step::EchoOnly: monitor->OnOutputLines(step.lane, {EchoLine(Input(step.text))}); break;
                case Step::Status:
                    monitor->OnOutputLines(step.lane, {{step.text, {OutputKind::StatusLine, step.text}}});
                    break;
                case Step::Errors: monitor->OnErrorBytes(step.lane, step.text.data(), step.text.size()); break;
                case Step::Exit:
                    monitor->OnProcessEnded(step.lane, "Z:\\vexi\\MENCODER.EXE", step.known, step.code, step.unread);
                    break;
                case Step::OtherProcess:
                    monitor->OnProcessEnded(step.lane, "C:\\windows\\system32\\cmd.exe", true, 0, 0);
                    break;
            }
        }
    }
};

std::vector<FileResult> ResultsOf(const BatchOutcome& outcome) {
    std::vector<FileResult> results;
    for (const auto& [row, verdict] : outcome.rows) results.push_back(verdict.result);
    return results;
}

// The lines of `log` that begin with `prefix`.
std::vector<std::string> LinesStarting(const std::string& log, const std::string& prefix) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < log.size();) {
        std::size_t end = log.find("\r\n", at);
        if (end == std::string::npos) end = log.size();
        if (log.compare(at, prefix.size(), prefix) == 0) lines.push_back(log.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

constexpr FileResult kConverted = FileResult::Converted;
constexpr FileResult kFailed = FileResult::Failed;
constexpr FileResult kNotConverted = FileResult::NotConverted;

// Lanes: whose file each echo starts and each encoder end belongs to, and the
// order of the files' sections in the log.
struct LaneCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::vector<std::size_t>> lanes;
    std::vector<Step> steps;
    std::vector<FileResult> results;
    std::vector<std::string> headings;  // the log's file headings, in order
    std::vector<std::string> logHas;
};

class LaneCases : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneCases, EachLinesAndEachEndGoToTheirFile) {
    const LaneCase& c = GetParam();
    MonitoredRun run;
    run.Start(PlanOf(c.files, c.lanes));
    run.Play(c.steps);
    EXPECT_EQ(ResultsOf(run.monitor->Finish(false)), c.results);
    EXPECT_EQ(LinesStarting(run.system.log, "=== File"), c.headings);
    for (const std::string& text : c.logHas) EXPECT_NE(run.system.log.find(text), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaneCases,
    ::testing::Values(
        LaneCase{"OneLaneInOrder",
                 {"a", "b", "c"},
                 {},
                 {Echo(0, "a"), Exit(0, 0), Echo(0, "b"), Exit(0, 0), Echo(0, "c"), Exit(0, 0)},
                 {kConverted, kConverted, kConverted},
                 {"=== File 1 of 3: D:\\in\\a.avi", "=== File 2 of 3: D:\\in\\b.avi", "=== File 3 of 3: D:\\in\\c.avi"},
                 {}},
        // Each section is written once its file has ended, in the order the files ended.
        LaneCase{"TwoLanesSideBySide",
                 {"a", "b", "c", "d"},
                 {{0, 2}, {1, 3}},
                 {Echo(0, "a"), Echo(1, "b"), Exit(1, 2), Exit(0, 0), Echo(1, "d"), Echo(0, "c"), Exit(0, 0),
                  Exit(1, 0)},
                 {kConverted, kFailed, kConverted, kConverted},
                 {"=== File 2 of 4 (lane 2): D:\\in\\b.avi", "=== File 1 of 4 (lane 1): D:\\in\\a.avi",
                  "=== File 3 of 4 (lane 1): D:\\in\\c.avi", "=== File 4 of 4 (lane 2): D:\\in\\d.avi"},
                 {"--- Lane 1 of 2: D:\\out\\VexiConvert.lane1.bat\r\n",
                  "--- Lane 2 of 2: D:\\out\\VexiConvert.lane2.bat\r\n"}},
        // The process watch can be ahead of the output reader: the k-th encoder
        // of a lane to end ran the k-th file the lane started.
        LaneCase{"AnEncoderEndSeenBeforeItsEcho",
                 {"a", "b"},
                 {},
                 {Echo(0, "a"), Exit(0, 0), Exit(0, 5), Echo(0, "b")},
                 {kConverted, kFailed},
                 {"=== File 1 of 2: D:\\in\\a.avi", "=== File 2 of 2: D:\\in\\b.avi"},
                 {"Ended 08:30:05, exit code 5\r\n"}},
        LaneCase{"OtherProgramsOfTheRunDoNotCount",
                 {"a", "b"},
                 {},
                 {Echo(0, "a"), OtherProcess(0), Exit(0, 0), Echo(0, "b"), OtherProcess(0), Exit(0, 4)},
                 {kConverted, kFailed},
                 {"=== File 1 of 2: D:\\in\\a.avi", "=== File 2 of 2: D:\\in\\b.avi"},
                 {}},
        // An echo names its file: a lane whose script skips a file starts the one it names.
        LaneCase{"AnEchoStartsTheFileItNames",
                 {"a", "b", "c"},
                 {},
                 {Echo(0, "b"), Exit(0, 0), Echo(0, "c"), Exit(0, 0)},
                 {kNotConverted, kConverted, kConverted},
                 {"=== File 2 of 3: D:\\in\\b.avi", "=== File 3 of 3: D:\\in\\c.avi"},
                 {}},
        LaneCase{"MoreEncoderLinesThanPlanned",
                 {"a"},
                 {},
                 {Echo(0, "a"), Exit(0, 0), Echo(0, "a"), Exit(0, 3)},
                 {kConverted},
                 {"=== File 1 of 1: D:\\in\\a.avi"},
                 {}},
        // Its error output, still in the pipe when it ended, goes to it, not to the next file.
        LaneCase{"ErrorOutputReadAfterItsEncoderEnded",
                 {"a", "b"},
                 {},
                 {Echo(0, "a"), ExitBefore(0, 1, "a went wrong\n"), Echo(0, "b"), Errors(0, "a went wrong\nb warns\n"),
                  Exit(0, 0)},
                 {kFailed, kConverted},
                 {"=== File 1 of 2: D:\\in\\a.avi", "=== File 2 of 2: D:\\in\\b.avi"},
                 {"Error output:\r\na went wrong\r\nEnded 08:30:05, exit code 1\r\n",
                  "Error output:\r\nb warns\r\nEnded 08:30:05, exit code 0\r\n"}}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return info.param.name; });

// The string table's text of a fault with its value, as the fake system has it.
std::string Reason(OutputFault fault, const std::string& value = "") {
    return std::to_string(FaultTextId(fault)) + ":" + value;
}

// One file's verdict: its exit code first, then the check of its output and of what lies around it.
struct VerdictCase {
    const char* name;
    std::vector<Step> steps;
    FileVerdict verdict;
    std::string logHas;
    OutputPlace place = {};
    bool processesWatched = true;
};

class VerdictCases : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(VerdictCases, JudgeTheFile) {
    const VerdictCase& c = GetParam();
    MonitoredRun run;
    run.system.place = c.place;
    run.Start(PlanOf({"a"}), c.processesWatched);
    run.Play(c.steps);
    const BatchOutcome outcome = run.monitor->Finish(false);
    ASSERT_EQ(outcome.rows.size(), 1u);
    EXPECT_EQ(outcome.rows[0].second, c.verdict);
    EXPECT_NE(run.system.log.find(c.logHas), std::string::npos) << run.system.log;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictCases,
    ::testing::Values(
        VerdictCase{"ExitCodeZeroAndAnOutput", {Echo(0, "a"), Exit(0, 0)}, {kConverted, true, "", false},
                    "Ended 08:30:05, exit code 0\r\nOutput checked in 0.00 ms: converted\r\n"},
        VerdictCase{"ExitCodeZeroWithoutAnOutput", {EchoOnly(0, "a"), Exit(0, 0)},
                    {kFailed, true, Reason(OutputFault::CouldNotBeRead), false},
                    "  failed        D:\\in\\a.avi -> D:\\out\\a.avi: the file could not be read\r\n"},
        VerdictCase{"AnExitCodeOtherThanZero", {Echo(0, "a"), Exit(0, 3)},
                    {kFailed, false, Reason(OutputFault::EncoderEnded, "3"), false},
                    "Output checked in 0.00 ms: the encoder ended with exit code 3\r\n"},
        VerdictCase{"TheEncodersLastErrorLineIsTheReason",
                    {Echo(0, "a"), Errors(0, "Opening file\nCannot open file/device.\n\n"), Exit(0, 2)},
                    {kFailed, false, "Cannot open file/device.", false},
                    "  failed        D:\\in\\a.avi -> D:\\out\\a.avi: Cannot open file/device.\r\n"},
        VerdictCase{"AnUnknownExitCodeLeavesItToTheOutput", {Echo(0, "a"), ExitUnknown(0)},
                    {kConverted, false, "", false}, "Ended 08:30:05, exit code unknown\r\n"},
        // What lies around the output explains its fault; a good output stands.
        VerdictCase{"AGoodOutputWhateverLiesAroundIt", {Echo(0, "a"), Exit(0, 0)}, {kConverted, true, "", false},
                    "Output checked in 0.00 ms: converted\r\n", OutputPlace{false, true, false}},
        VerdictCase{"TheOutputFolderGone", {EchoOnly(0, "a"), Exit(0, 0)},
                    {kFailed, true, Reason(OutputFault::FolderGone), true},
                    "the output folder can no longer be reached\r\n", OutputPlace{false, false, true}},
        VerdictCase{"AFullDiskExplainsAFailedEncoder", {Echo(0, "a"), Exit(0, 1)},
                    {kFailed, false, Reason(OutputFault::DiskFull), true}, "the disk is full\r\n",
                    OutputPlace{true, true, true}},
        VerdictCase{"TheSourceChanged", {EchoOnly(0, "a"), Exit(0, 0)},
                    {kFailed, true, Reason(OutputFault::SourceChanged), true},
                    "the source file is gone or changed\r\n", OutputPlace{true, false, false}},
        // Without the process watch no end is seen: the file is judged by its output at the end.
        VerdictCase{"NoProcessWatch", {Echo(0, "a")}, {kConverted, false, "", false},
                    "  converted     D:\\in\\a.avi -> D:\\out\\a.avi\r\n", {}, false},
        // The run ended right after the echo: its encoder never ran.
        VerdictCase{"EchoedButItsEncoderNeverRan", {EchoOnly(0, "a")}, {kNotConverted, false, "", false},
                    "  not converted D:\\in\\a.avi -> D:\\out\\a.avi\r\n"}),
    [](const ::testing::TestParamInfo<VerdictCase>& info) { return info.param.name; });

// Stop ends the file converting too; stop after the current file lets each
// lane's file finish and starts no other.
struct StopCase {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::vector<std::size_t>> lanes;
    std::vector<Step> steps;
    bool stoppedByUser;
    std::vector<FileResult> results;
    std::vector<std::string> removed;
};

class StopCases : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopCases, EndTheRun) {
    const StopCase& c = GetParam();
    MonitoredRun run;
    run.Start(PlanOf(c.files, c.lanes));
    run.Play(c.steps);
    const BatchOutcome outcome = run.monitor->Finish(c.stoppedByUser);
    EXPECT_EQ(ResultsOf(outcome), c.results);
    EXPECT_EQ(run.system.removed, c.removed);
    int notConverted = 0;
    for (FileResult result : c.results) notConverted += result == kNotConverted ? 1 : 0;
    EXPECT_EQ(outcome.tally.notConverted, notConverted);
    EXPECT_NE(run.system.log.find(c.stoppedByUser ? "\r\nRun stopped 2027-01-04 08:30:05\r\nResults:\r\n"
                                                  : "\r\nRun ended 2027-01-04 08:30:05\r\nResults:\r\n"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StopCases,
    ::testing::Values(
        StopCase{"StopTakesTheFileConverting", {"a", "b", "c"}, {}, {Echo(0, "a"), Exit(0, 0), Echo(0, "b")}, true,
                 {kConverted, kNotConverted, kNotConverted}, {Output("b")}},
        // The job's end kills its encoder, whose end is seen with an exit code: not a failure of the file.
        StopCase{"StopKillsTheEncoder", {"a", "b", "c"}, {}, {Echo(0, "a"), Exit(0, 0), Echo(0, "b"), Exit(0, 1)}, true,
                 {kConverted, kNotConverted, kNotConverted}, {Output("b")}},
        StopCase{"StopAfterAFailedFile", {"a", "b", "c"}, {}, {Echo(0, "a"), Exit(0, 1), Echo(0, "b")}, true,
                 {kFailed, kNotConverted, kNotConverted}, {Output("a"), Output("b")}},
        StopCase{"StopBeforeAnyFile", {"a", "b"}, {}, {}, true, {kNotConverted, kNotConverted}, {}},
        StopCase{"StopInTwoLanes", {"a", "b", "c", "d"}, {{0, 2}, {1, 3}},
                 {Echo(0, "a"), Echo(1, "b"), Exit(0, 0), Echo(0, "c")}, true,
                 {kConverted, kNotConverted, kNotConverted, kNotConverted}, {Output("b"), Output("c")}},
        StopCase{"StopAfterTheCurrentFile", {"a", "b", "c"}, {}, {Echo(0, "a"), Exit(0, 0)}, false,
                 {kConverted, kNotConverted, kNotConverted}, {}},
        // The interpreter was ended between two programs, after it had echoed the next line.
        StopCase{"StopAfterTheCurrentFileCaughtTheNextEcho", {"a", "b", "c"}, {},
                 {Echo(0, "a"), Exit(0, 0), EchoOnly(0, "b")}, false, {kConverted, kNotConverted, kNotConverted},
                 {}},
        StopCase{"StopAfterTheCurrentFileInTwoLanes", {"a", "b", "c", "d"}, {{0, 2}, {1, 3}},
                 {Echo(0, "a"), Echo(1, "b"), Exit(1, 0), Exit(0, 6)}, false,
                 {kFailed, kConverted, kNotConverted, kNotConverted}, {Output("a")}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// What a file that did not finish leaves at its output: only what this run
// created or truncated for it goes.
struct RemovalCase {
    const char* name;
    void (*arrange)(BatchPlan& plan, FakeMonitorSystem& system);
    std::vector<Step> steps;
    std::vector<std::string> removed;
    std::string logLine;  // the log's line about the output of file a; empty: none
};

void Nothing(BatchPlan&, FakeMonitorSystem&) {}

class RemovalCases : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalCases, RemoveOnlyWhatTheRunWrote) {
    const RemovalCase& c = GetParam();
    MonitoredRun run;
    BatchPlan plan = PlanOf({"a", "b"});
    c.arrange(plan, run.system);
    run.Start(std::move(plan));
    run.Play(c.steps);
    run.monitor->Finish(false);
    EXPECT_EQ(run.system.removed, c.removed);
    const std::vector<std::string> lines = LinesStarting(run.system.log, "    ");
    EXPECT_EQ(lines, c.logLine.empty() ? std::vector<std::string>() : std::vector<std::string>{c.logLine});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalCases,
    ::testing::Values(
        RemovalCase{"CreatedByTheRun", Nothing, {Echo(0, "a"), Exit(0, 1)}, {Output("a")},
                    "    Removed the incomplete output D:\\out\\a.avi"},
        RemovalCase{"NothingThere", Nothing, {EchoOnly(0, "a"), Exit(0, 1)}, {}, ""},
        RemovalCase{"ThereBeforeAndUntouched",
                    [](BatchPlan&, FakeMonitorSystem& system) { system.Keep(Output("a")); },
                    {EchoOnly(0, "a"), Exit(0, 1)}, {}, "    Kept the output, which this run did not write: D:\\out\\a.avi"},
        RemovalCase{"ThereBeforeAndRewritten",
                    [](BatchPlan&, FakeMonitorSystem& system) { system.Keep(Output("a")); },
                    {Echo(0, "a"), Exit(0, 1)}, {Output("a")}, "    Removed the incomplete output D:\\out\\a.avi"},
        RemovalCase{"AListedSource",
                    [](BatchPlan& plan, FakeMonitorSystem& system) {
                        plan.files[0].output = Input("b");
                        system.Keep(Input("b"));
                    },
                    {Echo(0, "a"), Exit(0, 1)}, {}, "    Kept the output, which is a listed source: D:\\in\\b.avi"},
        // Told apart by identity, not by spelling.
        RemovalCase{"AnotherFilesOutput",
                    [](BatchPlan& plan, FakeMonitorSystem&) { plan.files[0].output = "d:\\OUT\\b.avi"; },
                    {Echo(0, "a"), Exit(0, 1)}, {},
                    "    Kept the output, which is another file's output: d:\\OUT\\b.avi"},
        RemovalCase{"ARemovalThatFails", [](BatchPlan&, FakeMonitorSystem& system) { system.removalFails = true; },
                    {Echo(0, "a"), Exit(0, 1)}, {}, "    The incomplete output could not be removed: D:\\out\\a.avi"},
        RemovalCase{"AConvertedFileKeepsItsOutput", Nothing, {Echo(0, "a"), Exit(0, 0)}, {}, ""}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

TEST(BatchMonitor, AConvertedFileGetsItsStepsAndOnlyIt) {
    MonitoredRun run;
    run.Start(PlanOf({"a", "b"}));
    run.Play({Echo(0, "a"), Exit(0, 0), Echo(0, "b"), Exit(0, 1)});
    run.monitor->Finish(false);
    EXPECT_EQ(run.system.converted, std::vector<std::string>{Output("a")});
}

TEST(BatchMonitor, TellsTheJournalAtFileBoundaries) {
    MonitoredRun run;
    run.Start(PlanOf({"a", "b"}));
    run.monitor->OnRunStarted("job");
    run.Play({Echo(0, "a"), Exit(0, 0), Echo(0, "b"), ExitBefore(0, 2, "no room\n"), Errors(0, "no room\n")});
    run.monitor->AddWaitingRows({Input("c")}, {10});
    run.monitor->Finish(false);
    EXPECT_EQ(run.journal, (std::vector<std::string>{"begin 2 files, 2 stamps", "run started job", "started 0",
                                                     "ended 0 exit 0 converted", "started 1", "ended 1 exit 2 failed",
                                                     "waiting 1", "verdict 1 no room", "run ended, 1 removed"}));
}

TEST(BatchMonitor, RecordsItsProgressIntoTheSinkAsItChanges) {
    MonitoredRun run;
    BatchPlan plan = PlanOf({"a", "b"});
    plan.files[0].sourceSeconds = 10;
    plan.files[1].sourceSeconds = 10;
    BatchMonitor& monitor = run.Start(std::move(plan));
    auto sink = std::make_shared<RecordingProgress>();
    monitor.RecordProgressInto(sink);
    ASSERT_EQ(sink->reports.size(), 1u);
    EXPECT_EQ(sink->reports[0].fileCount, 2);
    EXPECT_EQ(sink->reports[0].fileNumber, 0);

    run.Play({Echo(0, "a"), Status(0, "Pos:   5.0s    125f")});
    ASSERT_EQ(sink->reports.size(), 3u);
    EXPECT_EQ(sink->reports[2].fileNumber, 1);
    EXPECT_EQ(sink->reports[2].percent, 25);

    run.Play({Exit(0, 1)});
    ASSERT_EQ(sink->reports.size(), 4u);
    EXPECT_EQ(sink->failed, (std::vector<bool>{false, false, false, true}));

    monitor.SetPaused(true);
    EXPECT_EQ(sink->reports.size(), 5u);

    // The run owns its status: the monitor does not keep it.
    const std::weak_ptr<RecordingProgress> held = sink;
    sink.reset();
    EXPECT_TRUE(held.expired());
    run.Play({Echo(0, "b")});
}

// The log as the program writes it, byte for byte: heading, one section a
// file with its lines, error output, end and check, the results and counts.
TEST(BatchMonitor, WritesTheLog) {
    MonitoredRun run;
    BatchPlan plan = PlanOf({"a", "b"});
    plan.skippedRows = {2};
    run.Start(std::move(plan));
    run.monitor->OnOutputLines(0, {{"Z:\\out>chcp 936", {}}});
    run.Play({Echo(0, "a"), Status(0, "Pos:   1.0s     25f\r"), Status(0, "Pos:   2.0s     50f\r")});
    run.system.clock.minute = 31;
    run.Play({Exit(0, 0)});
    run.system.clock.minute = 32;
    run.Play({Echo(0, "b"), Errors(0, "Cannot open file/device.\n"), Exit(0, 1)});
    run.system.clock.minute = 33;
    const BatchOutcome outcome = run.monitor->Finish(false);
    EXPECT_EQ(run.system.log,
              "Vexi Video Engine: D:\\out\\VexiConvert.bat\r\n"
              "Run started 2027-01-04 08:30:05\r\n"
              "\r\n"
              "Z:\\out>chcp 936\r\n"
              "\r\n"
              "=== File 1 of 2: D:\\in\\a.avi\r\n"
              "Output: D:\\out\\a.avi\r\n"
              "Started 08:30:05\r\n"
              "Z:\\out>\"Z:\\vexi\\mencoder.exe\" \"D:\\in\\a.avi\" -o out.avi\r\n"
              "Pos:   2.0s     50f\r\n"
              "Ended 08:31:05, exit code 0\r\n"
              "Output checked in 0.00 ms: converted\r\n"
              "\r\n"
              "=== File 2 of 2: D:\\in\\b.avi\r\n"
              "Output: D:\\out\\b.avi\r\n"
              "Started 08:32:05\r\n"
              "Z:\\out>\"Z:\\vexi\\mencoder.exe\" \"D:\\in\\b.avi\" -o out.avi\r\n"
              "Error output:\r\n"
              "Cannot open file/device.\r\n"
              "Ended 08:32:05, exit code 1\r\n"
              "Output checked in 0.00 ms: Cannot open file/device.\r\n"
              "\r\n"
              "Run ended 2027-01-04 08:33:05\r\n"
              "Results:\r\n"
              "  converted     D:\\in\\a.avi -> D:\\out\\a.avi\r\n"
              "  failed        D:\\in\\b.avi -> D:\\out\\b.avi: Cannot open file/device.\r\n"
              "    Removed the incomplete output D:\\out\\b.avi\r\n"
              "  skipped       row 3\r\n"
              "1 converted, 1 failed, 1 skipped, 0 not converted\r\n");
    EXPECT_EQ(run.system.logPath, "D:\\out\\VexiConvert.log");
    EXPECT_FALSE(run.system.logOpen);
    EXPECT_TRUE(outcome.logWritten);
    EXPECT_EQ(outcome.tally.failedNames, std::vector<std::wstring>{L"b.avi"});
}

TEST(BatchMonitor, ALogThatCannotBeWrittenIsToldInTheOutcome) {
    MonitoredRun run;
    run.system.writesFail = true;
    run.Start(PlanOf({"a"}));
    run.Play({Echo(0, "a"), Exit(0, 0)});
    EXPECT_FALSE(run.monitor->Finish(false).logWritten);
}

TEST(BatchMonitor, WithoutTheMediaLibraryTheOutputsAreSaidUnchecked) {
    MonitoredRun run;
    run.system.reportsReadable = false;
    run.Start(PlanOf({"a"}));
    run.Play({Echo(0, "a"), Exit(0, 0)});
    EXPECT_TRUE(run.monitor->Finish(false).tally.outputsUnchecked);
    EXPECT_NE(run.system.log.find("The outputs could not be checked: the media library is missing.\r\n"),
              std::string::npos);
}

}  // namespace
