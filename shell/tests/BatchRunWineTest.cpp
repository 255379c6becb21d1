// A batch under Wine with the real cmd.exe and a fake encoder: each file's
// exit code and error output in its own section of the log, each file's
// result, and Stop after the current file; in one lane and in several at once.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LaneScriptFiles.h"
#include "engine/ScriptLines.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/RunControl.h"
#include "supervision/StopAfterFile.h"
#include "shell/tests/RunTestSupport.h"

namespace {

class BatchRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        encoder_ = folder_.AddFakeEncoder("mencoder.exe");
    }
    void TearDown() override {
        if (IsEncoderRunHeld()) StopEncoderRun();
        FreeOutputLineStore();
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
    // and reached through short names from the `realPaths` given.
    std::shared_ptr<BatchMonitor> Start(const std::vector<std::string>& names, const std::vector<std::string>& lines,
                                        std::size_t lanes = 1, const std::vector<int>& seconds = {},
                                        const std::vector<std::wstring>& realPaths = {}) {
        std::string text = "chcp 936\r\nset \"path=%path%\"";
        for (const std::string& line : lines) text += "\r\n" + line;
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
            EXPECT_TRUE(WriteLaneScripts(script_, LaneScriptTexts(plan, SplitScriptLines(text)), failed)) << failed;
        }
        const std::vector<std::string> scripts = plan.laneScripts;
        auto batch = std::make_shared<BatchMonitor>(std::move(plan));
        EXPECT_EQ(main_.Start(scripts, batch), 0);
        return batch;
    }

    static bool Ended(const UniqueHandle& thread) {
        return !thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
    }
    // Every process and worker of the run has ended.
    bool RunOver() {
        const auto& run = CurrentEncoderRun();
        if (!run || IsProcessRunning(*run) || !Ended(run->exitWatcherThread) || !Ended(run->processWatchThread)) {
            return false;
        }
        for (const RunLane& lane : run->lanes) {
            if (!Ended(lane.outputReaderThread) || !Ended(lane.errorDrainThread)) return false;
        }
        return true;
    }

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

    EXPECT_EQ(outcome.rows, (std::vector<std::pair<long, FileResult>>{
                                {0, FileResult::Converted}, {1, FileResult::Failed}, {2, FileResult::Converted}}));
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
}

// A file the code page cannot name runs by its short path: the log, beside the
// interpreter's echo of the script line, names it so; the summary by its real name.
TEST_F(BatchRunTest, AFailedFileIsNamedByItsRealNameInTheSummaryAndByItsScriptPathInTheLog) {
    const std::wstring realName = L"\xD55C\xAD6D \xD83D\xDE00.avi";
    const auto batch = Start({"a", "b"}, {Line("a", 100, 3), Line("b", 100, 3)}, 1, {}, {L"D:\\in\\" + realName});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    const BatchOutcome outcome = batch->Finish(false);
    EXPECT_EQ(outcome.tally.failedNames, (std::vector<std::wstring>{realName, L"b.avi"}));
    EXPECT_NE(Section(1).find(": " + Input("a") + "\r\n"), std::string::npos) << Section(1);
}

TEST_F(BatchRunTest, StopAfterTheCurrentFileFinishesItAndStartsNoOther) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 3000), Line("b", 300), Line("c", 300)});
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    ASSERT_TRUE(StopAfterCurrentFile());
    EXPECT_FALSE(StopAfterCurrentFile()) << "the interpreter has ended already";
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(main_.IsEnabled(IDC_START)) << "the current file is still being converted";
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000)) << "the run ends as any run does";
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(outcome.rows, (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::NotConverted},
                                                                       {2, FileResult::NotConverted}}));
    EXPECT_EQ(::GetFileAttributesA(Output("b").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(Section(1).find(", exit code 0\r\n"), std::string::npos) << Log();
    EXPECT_EQ(Section(2), "");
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

    EXPECT_EQ(outcome.rows, (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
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
    const auto batch = Start({"a", "b", "c", "d"}, {Line("a", 2500), Line("b", 2500), Line("c", 300), Line("d", 300)},
                             2, {20, 19, 2, 1});
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a") + " | " + Input("b"); }, 10000))
        << main_.Text(IDC_FILEINFO);
    ASSERT_TRUE(StopAfterCurrentFile());
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000)) << "the run ends as any run does";
    const BatchOutcome outcome = batch->Finish(false);

    EXPECT_EQ(outcome.rows, (std::vector<std::pair<long, FileResult>>{{0, FileResult::Converted},
                                                                       {1, FileResult::Converted},
                                                                       {2, FileResult::NotConverted},
                                                                       {3, FileResult::NotConverted}}));
    EXPECT_EQ(::GetFileAttributesA(Output("c").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::GetFileAttributesA(Output("d").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(BatchRunTest, StopEndsEveryLane) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 30000), Line("b", 30000), Line("c", 30000)}, 3, {30, 30, 30});
    ASSERT_TRUE(PumpUntil([&] { return CountProcessesAt(encoder_) == 3; }, 10000)) << CountProcessesAt(encoder_);
    StopEncoderRun();
    main_.Stopped();
    EXPECT_EQ(CountProcessesAt(encoder_), 0);
    const BatchOutcome outcome = batch->Finish(true);
    EXPECT_EQ(outcome.tally.notConverted, 3);
    EXPECT_EQ(outcome.tally.converted, 0);
}

}  // namespace
