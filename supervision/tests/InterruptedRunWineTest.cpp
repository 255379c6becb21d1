// A run that did not end, as the next start finds it in the journal: when it
// counts as interrupted (no owner running, no process of its job going),
// what resuming it judges and removes, and closing it; and the outputs that
// exist before a run, told complete or not for "skip existing".
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Handles.h"
#include "supervision/journal/InterruptedRun.h"
#include "supervision/journal/RunJournalFile.h"
#include "supervision/outputs/ExistingOutputs.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/tests/RunTestSupport.h"

namespace {

class InterruptedRunTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.path() + "\\" + name; }
    std::string Write(const std::string& name, const std::string& text) const { return folder_.WriteScript(name, text); }
    static bool Exists(const std::string& path) { return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    JournalFile Row(long row, JournalFileState state, const std::string& output) const {
        JournalFile file;
        file.row = row;
        file.state = state;
        file.input = Path("source " + std::to_string(row) + ".avi");
        if (!output.empty()) file.output = Path(output);
        return file;
    }

    TestFolder folder_{"vexi interrupted"};
    std::string journalPath_ = Path("run.journal");
};

// Cut off in its middle: the program and the run's processes ended from outside.
TEST_F(InterruptedRunTest, ResumingJudgesTheEndedRowsAndRemovesOnlyWhatTheUnfinishedOnesWrote) {
    RunJournal journal;
    journal.open = true;
    journal.resumable = true;
    journal.runStart = FileTimeNow() - 10ULL * 10000000ULL;
    const std::string old = Write("old.avi", "an output from before the run");
    Write("source 0.avi", "a source");
    JournalFile waiting = Row(2, JournalFileState::Waiting, "old.avi");
    waiting.before = StampFile(old, false);
    journal.files = {Row(0, JournalFileState::Ended, "done.avi"), Row(1, JournalFileState::Running, "cut.avi"), waiting,
                     Row(3, JournalFileState::Ended, "failed.avi"), Row(4, JournalFileState::Skipped, ""),
                     Row(5, JournalFileState::Running, "source 0.avi")};
    journal.files[0].exitCode = 0;
    journal.files[3].exitCode = 1;
    for (const char* name : {"done.avi", "cut.avi", "failed.avi"}) Write(name, "written by the run");
    RecordCompletedOutput(journal, {Path("done.avi"), *StampFile(Path("done.avi"), true).id, 18, 1});
    RecordCompletedOutput(journal, {Path("failed.avi"), {1, 2}, 18, 1});
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));

    RunJournal found;
    ASSERT_TRUE(FindInterruptedRun(journalPath_, found));
    const ResumedRows resumed = ResumeInterruptedRun(journalPath_, found);

    EXPECT_EQ(ResultsOf(resumed.results), (std::vector<std::pair<long, FileResult>>{
                                   {0, FileResult::Converted}, {3, FileResult::Failed}, {4, FileResult::Skipped}}));
    ASSERT_EQ(resumed.ended.size(), 2u);
    EXPECT_EQ(resumed.ended[1].row, 3);
    EXPECT_TRUE(Exists(Path("done.avi")));
    EXPECT_FALSE(Exists(Path("cut.avi"))) << "the row being converted";
    EXPECT_FALSE(Exists(Path("failed.avi"))) << "a row that ended with an error";
    EXPECT_TRUE(Exists(old)) << "the run never wrote it";
    EXPECT_TRUE(Exists(Path("source 0.avi"))) << "a listed source";
    for (const std::string& line : {"    Removed the incomplete output " + Path("cut.avi"),
                                    "    Removed the incomplete output " + Path("failed.avi"),
                                    "    Kept the output, which this run did not write: " + old,
                                    "    Kept the output, which is a listed source: " + Path("source 0.avi")}) {
        EXPECT_NE(resumed.logText.find(line + "\r\n"), std::string::npos) << resumed.logText;
    }
    RunJournal saved;
    ASSERT_TRUE(LoadRunJournal(journalPath_, saved));
    ASSERT_EQ(saved.completed.size(), 1u) << "a removed output is forgotten";
    EXPECT_EQ(saved.completed[0].path, Path("done.avi"));
}

// The verdict each ended row got when its encoder ended stands: a resume and
// the results after it say what the run said, reason and all, whatever the
// output looks like now; the refused output goes.
TEST_F(InterruptedRunTest, ResumingKeepsTheVerdictsTheRunGave) {
    RunJournal journal;
    journal.open = true;
    journal.resumable = true;
    journal.runStart = FileTimeNow() - 10ULL * 10000000ULL;
    journal.files = {Row(0, JournalFileState::Ended, "kept.avi"), Row(1, JournalFileState::Ended, "refused.avi")};
    journal.files[0].exitCode = 0;
    journal.files[0].verdict = FileVerdict{FileResult::Converted, true, ""};
    journal.files[1].exitCode = 0;
    journal.files[1].verdict = FileVerdict{FileResult::Failed, true, "the disk is full"};
    for (const char* name : {"kept.avi", "refused.avi"}) Write(name, "written by the run");
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));

    RunJournal found;
    ASSERT_TRUE(FindInterruptedRun(journalPath_, found));
    const ResumedRows resumed = ResumeInterruptedRun(journalPath_, found);
    ASSERT_EQ(resumed.results.size(), 2u);
    EXPECT_EQ(resumed.results[0].second, journal.files[0].verdict);
    EXPECT_EQ(resumed.results[1].second, journal.files[1].verdict);
    EXPECT_TRUE(Exists(Path("kept.avi")));
    EXPECT_FALSE(Exists(Path("refused.avi")));
    EXPECT_NE(resumed.logText.find(": the disk is full\r\n"), std::string::npos) << resumed.logText;
}

TEST_F(InterruptedRunTest, ARunIsInterruptedOnlyWhenNothingOfItGoesOn) {
    RunJournal journal;
    journal.open = true;
    journal.resumable = true;
    journal.files = {Row(0, JournalFileState::Running, "a.avi")};
    RunJournal found;

    // Its owner is this very process: its run is going or ending.
    MakeThisProcessOwner(journal);
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));
    EXPECT_FALSE(FindInterruptedRun(journalPath_, found));
    // The same process id with another start time: a later process got the id.
    journal.ownerStart += 1;
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));
    EXPECT_TRUE(FindInterruptedRun(journalPath_, found));

    // A process of its job still runs (another window keeps the job).
    journal.jobName = "Local\\VexiVideo.Test.InterruptedRun." + std::to_string(::GetCurrentProcessId());
    const UniqueHandle job(::CreateJobObjectA(nullptr, journal.jobName.c_str()));
    ASSERT_TRUE(job);
    char commandLine[] = "cmd.exe /c exit";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(::CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                 nullptr, nullptr, &startup, &process));
    const UniqueHandle processHandle(process.hProcess);
    const UniqueHandle thread(process.hThread);
    ASSERT_TRUE(::AssignProcessToJobObject(job.get(), process.hProcess));
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));
    EXPECT_FALSE(FindInterruptedRun(journalPath_, found));
    ::TerminateJobObject(job.get(), 1);
    ::WaitForSingleObject(process.hProcess, 5000);
    EXPECT_TRUE(PumpUntil([&] { return FindInterruptedRun(journalPath_, found); }, 5000));

    // Taken over by a window that asks: no other window asks too.
    ASSERT_TRUE(FindInterruptedRun(journalPath_, found));
    ASSERT_TRUE(ClaimInterruptedRun(journalPath_, found));
    EXPECT_FALSE(FindInterruptedRun(journalPath_, found));
    journal.ownerStart += 1;
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));
    ASSERT_TRUE(FindInterruptedRun(journalPath_, found));
    // Answered No: closed, the outputs as they are.
    Write("a.avi", "cut short");
    CloseInterruptedRun(journalPath_, found);
    EXPECT_FALSE(FindInterruptedRun(journalPath_, found));
    EXPECT_TRUE(Exists(Path("a.avi")));

    // No journal, or a torn one.
    Write("run.journal", "VexiVideo journal 1 9999 00000000\r\nrun\t1");
    EXPECT_FALSE(FindInterruptedRun(journalPath_, found));
    EXPECT_FALSE(FindInterruptedRun(Path("none.journal"), found));
}

// Without a duration to compare (no media library, or an output without its
// index), only the journal's record of the very file, unchanged, makes it complete.
TEST_F(InterruptedRunTest, AnExistingOutputIsCompleteOnlyAsAnEncoderFinishedIt) {
    const std::vector<std::string> names = {"finished.avi", "unknown.avi", "rewritten.avi", "empty.avi", "missing.avi"};
    RunJournal journal;
    for (const std::string& name : names) {
        if (name == "missing.avi") continue;
        const std::string path = Write(name, name == "empty.avi" ? "" : "an output");
        const OutputStamp stamp = StampFile(path, true);
        ASSERT_TRUE(stamp.id);
        if (name != "unknown.avi") RecordCompletedOutput(journal, {path, *stamp.id, stamp.size, stamp.writeTime});
    }
    ASSERT_TRUE(SaveRunJournal(journalPath_, journal));
    Write("rewritten.avi", "cut short by a later run");

    BatchPlan plan;
    for (std::size_t row = 0; row < names.size(); ++row) {
        PlannedFile file;
        file.row = static_cast<long>(row);
        file.input = Path("source.avi");
        file.output = Path(names[row]);
        plan.files.push_back(file);
    }
    PlannedFile notListed;
    notListed.output = Path("finished.avi");
    plan.files.push_back(notListed);

    const std::vector<ExistingOutput> existing = FindExistingOutputs(plan, journalPath_);
    ASSERT_EQ(existing.size(), 4u);
    struct Expected {
        long row;
        bool complete;
    } expected[] = {{0, true}, {1, false}, {2, false}, {3, false}};
    for (std::size_t i = 0; i < existing.size(); ++i) {
        EXPECT_EQ(existing[i].row, expected[i].row) << i;
        EXPECT_EQ(existing[i].path, Path(names[i])) << i;
        EXPECT_EQ(existing[i].complete, expected[i].complete) << names[i];
    }
}

}  // namespace
