// A batch under Wine with the real cmd.exe and a fake encoder: each file's
// exit code and error output in its own section of the log, each file's
// result, and Stop after the current file.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/RunControl.h"
#include "supervision/StopAfterFile.h"
#include "supervision/tests/RunTestSupport.h"

namespace {

// Each test builds its own script and fake encoder in folder_, starts them through Start, then
// pumps window messages until RunOver holds. Start has to come before Log or Section, because both
// find the log through script_, which only Start sets.
class BatchRunTest : public ::testing::Test {
protected:
    // The settings and the run state are global, so they are reset before each test. With
    // iNormShutDown at 0 the end of a run starts no countdown and closes nothing, which would
    // otherwise disturb the test process.
    void SetUp() override {
        g_tagVexiUserSetting = kBuiltInUserSetting;
        g_tagVexiUserSetting.iNormShutDown = 0;
        ResetEncoderRunState(main_.get());
        encoder_ = folder_.AddFakeEncoder("mencoder.exe");
    }
    // A failed ASSERT leaves the test while its encoder may still be running. The run is therefore
    // stopped first, before its line store is freed and before the window and the folder are
    // destroyed with the fixture.
    void TearDown() override {
        if (IsEncoderRunHeld()) StopEncoderRun();
        FreeOutputLineStore();
    }

    std::string Input(const std::string& name) const { return "D:\\in\\" + name + ".avi"; }
    std::string Output(const std::string& name) const { return folder_.path() + "\\" + name + ".avi"; }

    // One encoder line: the fake encoder on `name` for `milliseconds`, failing with `exitCode` unless 0.
    std::string Line(const std::string& name, int milliseconds, int exitCode = 0) const {
        // The paths are quoted because the test folder has a space in its name. The duration must
        // stay last, since the fake encoder reads its final argument: Line("b", 100, 3) ends in
        // "-exit 3 100".
        return "\"" + encoder_ + "\" -noodml \"" + Input(name) + "\" -o \"" + Output(name) + "\"" +
               (exitCode != 0 ? " -exit " + std::to_string(exitCode) : std::string()) + " " +
               std::to_string(milliseconds);
    }

    // Starts the script of `lines`, one row a line, with a batch, as Start does.
    std::shared_ptr<BatchMonitor> Start(const std::vector<std::string>& names, const std::vector<std::string>& lines) {
        // Two rows precede the encoder lines, so the first file sits on the third row. The same
        // text goes to the script and to PlanListedRows, which keeps the planned rows in step with
        // what cmd.exe runs.
        std::string text = "chcp 936\r\nset \"path=%path%\"";
        for (const std::string& line : lines) text += "\r\n" + line;
        script_ = folder_.WriteScript("VexiConvert.bat", text);
        std::vector<_tagVexiFileList> entries;
        for (const std::string& name : names) {
            _tagVexiFileList entry;
            entry.sListFilePath = Input(name);
            entries.push_back(entry);
        }
        auto batch = std::make_shared<BatchMonitor>(PlanListedRows(script_, text, entries));
        // The controls are disabled before the launch, so a test that later sees IDC_START enabled
        // knows that the end of the run did it.
        DisableControlsDuringRun();
        // EXPECT is used because an ASSERT cannot return from a function that has a result.
        EXPECT_EQ(RunEncoderProcess(script_.c_str(), batch), 0);
        return batch;
    }

    // A thread that was never started counts as ended. The zero timeout only polls, so the caller
    // can go on pumping messages between checks.
    static bool Ended(const UniqueHandle& thread) {
        return !thread || ::WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0;
    }
    // Every process and worker of the run has ended.
    bool RunOver() {
        // Without a current run this is false, so a wait on it cannot succeed merely because
        // nothing was started.
        const auto& run = CurrentEncoderRun();
        return run && !IsProcessRunning(*run) && Ended(run->outputReaderThread) && Ended(run->errorDrainThread) &&
               Ended(run->exitWatcherThread) && Ended(run->processWatchThread);
    }

    std::string Log() const {
        // The last four characters, ".bat", give way to ".log". Binary mode keeps the CR LF pairs
        // that the expectations search for.
        std::ifstream in(script_.substr(0, script_.size() - 4) + ".log", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The log's section of file `number`.
    std::string Section(int number) const {
        const std::string log = Log();
        // The " of" after the number keeps file 1 from matching file 10.
        const std::size_t start = log.find("=== File " + std::to_string(number) + " of");
        if (start == std::string::npos) return "";
        // Searching from start + 1 skips the section's own heading. The last file has no heading
        // behind it and ends at the results instead; if those are absent too, substr runs to the
        // end of the log.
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
    // The failing file stands in the middle, so the test also shows that the batch carries on
    // after a failure.
    const auto batch =
        Start({"a", "b", "c"}, {Line("a", 600), Line("b", 100, 3), Line("c", 600)});
    ASSERT_TRUE(PumpUntil([&] { return RunOver(); }, 30000));
    // RunOver looks at processes and threads only, so the button gets a short wait of its own.
    EXPECT_TRUE(PumpUntil([&] { return main_.IsEnabled(IDC_START); }, 2000));
    EXPECT_TRUE(batch->SomeFileFailed());
    const BatchOutcome outcome = batch->Finish(false);

    // Rows count from 0 while the log counts from 1: row 1 here is section 2 below.
    EXPECT_EQ(outcome.rows, (std::vector<std::pair<long, FileResult>>{
                                {0, FileResult::Converted}, {1, FileResult::Failed}, {2, FileResult::Converted}}));
    EXPECT_EQ(outcome.tally.converted, 2);
    EXPECT_EQ(outcome.tally.failed, 1);
    EXPECT_EQ(outcome.tally.failedNames, std::vector<std::string>{"b.avi"});
    EXPECT_TRUE(outcome.logWritten);
    // The neighbours of the failed file must not have picked up its error text.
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

TEST_F(BatchRunTest, StopAfterTheCurrentFileFinishesItAndStartsNoOther) {
    const auto batch = Start({"a", "b", "c"}, {Line("a", 3000), Line("b", 300), Line("c", 300)});
    // The stop has to arrive while "a" is the current file, so the test waits for its path to
    // show; its three seconds leave time for the checks that follow.
    ASSERT_TRUE(PumpUntil([&] { return main_.Text(IDC_FILEINFO) == Input("a"); }, 10000));
    ASSERT_TRUE(StopAfterCurrentFile());
    EXPECT_FALSE(StopAfterCurrentFile()) << "the interpreter has ended already";
    // The condition is never true, so this simply pumps messages for half a second, giving a
    // button enabled too early the chance to show.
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
    // Section gives an empty string when the log has no heading for that file, so file 2 was never
    // begun there.
    EXPECT_EQ(Section(2), "");
}

}  // namespace
