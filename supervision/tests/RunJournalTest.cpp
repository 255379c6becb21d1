// The run journal's text: what is written reads back whole; a torn, empty,
// foreign or out-of-bounds file is never read as a journal; the finished
// outputs it remembers are bounded and found only by the very file,
// unchanged; and where an interrupted run stood.
#include <gtest/gtest.h>

#include <string>

#include "base/KeptText.h"
#include "supervision/journal/RunJournal.h"

namespace {

// Builds one row with 60 seconds of source and no exit code. A skipped row gets no output path,
// since nothing is converted for it; the other states get one, because the reader refuses a
// running row whose output field is empty.
JournalFile File(long row, JournalFileState state, const std::string& name) {
    JournalFile file;
    file.row = row;
    file.state = state;
    file.input = "D:\\in\\" + name + ".avi";
    if (state != JournalFileState::Skipped) file.output = "E:\\out put\\[zt]" + name + ".avi";
    file.sourceSeconds = 60;
    return file;
}

// A resumable run cut off in its third row: one converted, one left out, one running, one waiting.
RunJournal Interrupted() {
    RunJournal journal;
    journal.open = true;
    journal.resumable = true;
    journal.ownerProcess = 4242;
    journal.ownerStart = 133000000000000000ULL;
    journal.runStart = 133000000100000000ULL;
    journal.jobName = "Local\\VexiVideo.Job.00c0ffee.4242.1";
    journal.scriptPath = "C:\\Vexi Program\\VexiConvert.bat";
    journal.files = {File(0, JournalFileState::Ended, "first"), File(1, JournalFileState::Skipped, "kept"),
                     File(2, JournalFileState::Running, "名字 & %"), File(3, JournalFileState::Waiting, "last")};
    journal.files[0].exitCode = 0;
    journal.files[2].before = {true, 1234567, 132999999999999999ULL, std::nullopt};
    journal.completed = {{"E:\\out put\\[zt]first.avi", {0x1234ABCDu, 0xFFFFFFFFFFFFull}, 987654321, 133000000200000000ULL}};
    journal.recycled = {"D:\\in\\first.avi"};
    return journal;
}

void ExpectSame(const RunJournal& a, const RunJournal& b) {
    EXPECT_EQ(JournalBytes(a), JournalBytes(b));
    EXPECT_EQ(a.open, b.open);
    EXPECT_EQ(a.jobName, b.jobName);
    ASSERT_EQ(a.files.size(), b.files.size());
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        EXPECT_EQ(a.files[i].state, b.files[i].state) << i;
        EXPECT_EQ(a.files[i].exitCode, b.files[i].exitCode) << i;
        EXPECT_EQ(a.files[i].input, b.files[i].input) << i;
        EXPECT_EQ(a.files[i].before.exists, b.files[i].before.exists) << i;
        EXPECT_EQ(a.files[i].before.writeTime, b.files[i].before.writeTime) << i;
    }
    ASSERT_EQ(a.completed.size(), b.completed.size());
    EXPECT_EQ(a.completed[0].id, b.completed[0].id);
    EXPECT_EQ(a.recycled, b.recycled);
}

TEST(RunJournal, WhatIsWrittenReadsBack) {
    const RunJournal written = Interrupted();
    RunJournal read;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(written), read));
    ExpectSame(written, read);

    RunJournal closed;  // a run that has ended, of a chosen script's files (not the list's rows)
    // Rows -1 and 7 are neither in sequence nor both in the list, which is accepted because this
    // run is not marked resumable; among the refused bodies below is the same -1 in a resumable
    // run.
    closed.files = {File(-1, JournalFileState::Ended, "a"), File(7, JournalFileState::Ended, "b")};
    closed.files[1].exitCode = 4294967295u;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(closed), read));
    EXPECT_FALSE(read.open);
    EXPECT_EQ(read.files[0].row, -1);
    // An unset exit code has to come back unset and not as 0, which would read as success.
    EXPECT_FALSE(read.files[0].exitCode.has_value());
    EXPECT_EQ(read.files[1].exitCode, 4294967295u);
}

// Start's run keeps where it wrote; a journal written before that was kept reads as before.
TEST(RunJournal, TheRunsOutputFolderAndMarkReadBack) {
    RunJournal written = Interrupted();
    written.targetKnown = true;
    written.outputFolder = "E:\\out put\\名字";
    written.mark = "";
    RunJournal read;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(written), read));
    ExpectSame(written, read);
    EXPECT_TRUE(read.targetKnown);
    EXPECT_EQ(read.outputFolder, written.outputFolder);
    EXPECT_EQ(read.mark, "");

    ASSERT_TRUE(ReadJournalBytes(JournalBytes(Interrupted()), read));
    EXPECT_FALSE(read.targetKnown);
    EXPECT_EQ(read.outputFolder, "");
}

// Rows added during a run wait without an output of their own yet: they read
// back, count among the files a resume converts, and a file written before
// there were such rows reads as ever.
TEST(RunJournal, RowsAddedDuringTheRunWaitWithoutAnOutput) {
    RunJournal written = Interrupted();
    JournalFile added;
    added.row = 4;
    added.input = "D:\\in\\added later.avi";
    written.files.push_back(added);
    RunJournal read;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(written), read));
    ExpectSame(written, read);
    EXPECT_EQ(read.files[4].state, JournalFileState::Waiting);
    EXPECT_TRUE(read.files[4].output.empty());
    EXPECT_EQ(PositionOf(read).fileNumber, 2u);
    EXPECT_EQ(PositionOf(read).fileCount, 4u);

    const std::string older = "run\t1\t1\t1\t2\t3\tjob\tC:\\p\\VexiConvert.bat\r\n"
                              "file\t0\tE\t0\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"
                              "file\t1\tW\t-\t60\t0\t0\t0\tD:\\b.avi\tE:\\b.avi\r\n";
    ASSERT_TRUE(ReadJournalBytes(WrapKeptText("journal", 1, older), read));
    EXPECT_EQ(read.files[1].output, "E:\\b.avi");
}

// A row cut off in its second try is resumed by its second-try line: the
// journal says which rows had theirs; one written before it said reads as none.
TEST(RunJournal, SecondTriesReadBack) {
    RunJournal written = Interrupted();
    written.files[2].secondTry = true;
    RunJournal read;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(written), read));
    ExpectSame(written, read);
    EXPECT_FALSE(read.files[0].secondTry);
    EXPECT_TRUE(read.files[2].secondTry);

    const std::string older = "run\t1\t1\t1\t2\t3\tjob\tC:\\p\\VexiConvert.bat\r\n"
                              "file\t0\tE\t0\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\tFE\tthe picture stops\r\n";
    ASSERT_TRUE(ReadJournalBytes(WrapKeptText("journal", 2, older), read));
    EXPECT_FALSE(read.files[0].secondTry);
    EXPECT_EQ(read.files[0].verdict->reason, "the picture stops");
    EXPECT_FALSE(ReadJournalBytes(WrapKeptText("journal", 3, older), read)) << "a version 3 line has 13 fields";
}

TEST(RunJournal, ATornFileIsNeverRead) {
    const std::string whole = JournalBytes(Interrupted());
    // Cuts the journal at every length from 0 to one byte short of whole, so a cut that falls on a
    // line end has to be refused as well.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // Filled beforehand, so the checks below fail if the reader merely returns false and
        // leaves its argument untouched.
        RunJournal read = Interrupted();
        EXPECT_FALSE(ReadJournalBytes(whole.substr(0, length), read)) << length;
        EXPECT_FALSE(read.open) << "a failed read leaves no journal behind";
        EXPECT_TRUE(read.files.empty());
    }
}

// Bodies framed as a whole journal would be, so that only the reader of the
// lines stands between them and the program.
TEST(RunJournal, GarbageAndOutOfBoundsBodiesAreRefused) {
    const std::string run = "run\t1\t1\t1\t2\t3\tjob\tC:\\p\\VexiConvert.bat\r\n";
    const std::string file = "file\t0\tR\t-\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n";
    const std::string done = "done\t1\t2\t3\t4\tE:\\a.avi\r\n";
    // A chosen script's run: its rows need not be the list's, but there are no more than a list holds.
    std::string thousand = "run\t1\t0\t1\t2\t3\tjob\tC:\\p\\mine.bat\r\n";
    for (int row = 0; row < 1000; ++row) thousand += "file\t-1\tW\t-\t1\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n";
    const std::string tooMany = thousand + "file\t-1\tW\t-\t1\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n";
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"no run line", file},
        {"a line without its line end", run + "file\t0\tR\t-\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi"},
        {"lines ended by LF only", "run\t1\t1\t1\t2\t3\tjob\tC:\\s.bat\n"},
        {"a field missing", run + "file\t0\tR\t-\t60\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a field too many", run + "file\t0\tR\t-\t60\t0\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"an unknown state", run + "file\t0\tX\t-\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a negative size", run + "file\t0\tR\t-\t60\t1\t-5\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a size beyond 64 bits", run + "file\t0\tR\t-\t60\t1\t18446744073709551616\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"an exit code beyond 32 bits", run + "file\t0\tE\t4294967296\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"seconds beyond an int", run + "file\t0\tR\t-\t2147483648\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a row beyond the list", run + "file\t1000\tR\t-\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a row of a resumable run out of order", run + file + file},
        {"a resumable run with a row nobody lists", run + "file\t-1\tR\t-\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n"},
        {"a converting row without its output", run + "file\t0\tR\t-\t60\t0\t0\t0\tD:\\a.avi\t\r\n"},
        {"a row without its input", run + "file\t0\tS\t-\t60\t0\t0\t0\t\t\r\n"},
        {"a flag that is no flag", "run\tyes\t1\t1\t2\t3\tjob\tC:\\s.bat\r\n"},
        {"numbers with signs", "run\t1\t1\t+1\t2\t3\tjob\tC:\\s.bat\r\n"},
        {"numbers with leading zeros", "run\t1\t1\t01\t2\t3\tjob\tC:\\s.bat\r\n"},
        {"a file line after a done line", run + done + file},
        {"a done line without its path", run + file + "done\t1\t2\t3\t4\t\r\n"},
        {"a done volume beyond 32 bits", run + file + "done\t4294967296\t2\t3\t4\tE:\\a.avi\r\n"},
        {"an unknown kind of line", run + file + "note\tsomething\r\n"},
        {"a recycled source without its path", run + file + "recycle\t\r\n"},
        {"a recycled source with a field too many", run + file + "recycle\tD:\\a.avi\tx\r\n"},
        {"more rows than a list holds", tooMany},
        {"binary", std::string("run\0\t1\r\n", 8)},
    };
    for (const Case& c : cases) {
        RunJournal read;
        EXPECT_FALSE(ReadJournalBytes(WrapKeptText("journal", 1, c.body), read)) << c.what;
        EXPECT_TRUE(read.files.empty() && read.completed.empty() && !read.open) << c.what;
    }
    RunJournal read;
    // Journals written before sources went to the Recycle Bin have no such lines.
    EXPECT_TRUE(ReadJournalBytes(WrapKeptText("journal", 1, run + file + done), read)) << "the lines the cases spoil";
    EXPECT_TRUE(read.recycled.empty());
    EXPECT_TRUE(ReadJournalBytes(WrapKeptText("journal", 1, run + file + done + "recycle\tD:\\a.avi\r\n"), read));
    EXPECT_EQ(read.recycled, std::vector<std::string>{"D:\\a.avi"});
    EXPECT_TRUE(ReadJournalBytes(WrapKeptText("journal", 1, thousand), read)) << "as many rows as a list holds";
    EXPECT_FALSE(ReadJournalBytes(WrapKeptText("list", 1, run + file), read)) << "another kept file";
    EXPECT_FALSE(ReadJournalBytes(WrapKeptText("journal", 3, run + file), read)) << "another version";
    EXPECT_FALSE(ReadJournalBytes(WrapKeptText("journal", 2, run + file), read)) << "a version 1 line in version 2";
}

// Each file's verdict and its reason are kept, so that a resume and the
// results after a restart say what the run said; a journal of the version
// before verdicts still reads, without them.
TEST(RunJournal, VerdictsAreKeptAndOldJournalsStillRead) {
    RunJournal written = Interrupted();
    written.files[0].verdict = FileVerdict{FileResult::Converted, true, ""};
    written.files[1].verdict = FileVerdict{FileResult::Failed, true, "the disk is full"};
    written.files[2].verdict = FileVerdict{FileResult::Failed, false, "Cannot open\tfile/device.\r\n"};
    RunJournal read;
    ASSERT_TRUE(ReadJournalBytes(JournalBytes(written), read));
    EXPECT_EQ(read.files[0].verdict, written.files[0].verdict);
    EXPECT_EQ(read.files[1].verdict, written.files[1].verdict);
    EXPECT_EQ(read.files[2].verdict->reason, "Cannot open file/device.  ") << "no field or line ends in a reason";
    EXPECT_FALSE(read.files[3].verdict.has_value());

    const std::string run = "run\t1\t1\t1\t2\t3\tjob\tC:\\p\\VexiConvert.bat\r\n";
    const std::string v1 = "file\t0\tE\t0\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\r\n";
    ASSERT_TRUE(ReadJournalBytes(WrapKeptText("journal", 1, run + v1), read));
    EXPECT_FALSE(read.files[0].verdict.has_value());
    const std::string v2 = "file\t0\tE\t0\t60\t0\t0\t0\tD:\\a.avi\tE:\\a.avi\t";
    for (const char* bad : {"X\tx", "CX\t", "-\twhy", "\t", "CEE\t", "F\ta control \x01 byte"}) {
        EXPECT_FALSE(ReadJournalBytes(WrapKeptText("journal", 2, run + v2 + bad + "\r\n"), read)) << bad;
    }
    ASSERT_TRUE(ReadJournalBytes(WrapKeptText("journal", 2, run + v2 + "FE\tthe file could not be read\r\n"), read));
    EXPECT_EQ(read.files[0].verdict, (FileVerdict{FileResult::Failed, true, "the file could not be read"}));
}

TEST(RunJournal, FinishedOutputsAreFoundOnlyAsTheyWereFinished) {
    RunJournal journal;
    const CompletedOutput done{"E:\\out\\a.avi", {7, 99}, 5000, 1000};
    RecordCompletedOutput(journal, done);
    const OutputStamp same{true, 5000, 1000, FileId{7, 99}};
    EXPECT_TRUE(EndedWell(journal, same));
    struct Case {
        const char* what;
        OutputStamp now;
    } changed[] = {
        {"written again", {true, 5000, 1001, FileId{7, 99}}},
        {"grown", {true, 5001, 1000, FileId{7, 99}}},
        {"another file in its place", {true, 5000, 1000, FileId{7, 100}}},
        {"on another volume", {true, 5000, 1000, FileId{8, 99}}},
        {"its id unknown", {true, 5000, 1000, std::nullopt}},
        {"gone", {false, 0, 0, std::nullopt}},
    };
    for (const Case& c : changed) EXPECT_FALSE(EndedWell(journal, c.now)) << c.what;

    // Converted again: the newer record takes the older one's place, by path or by file.
    RecordCompletedOutput(journal, {"e:\\OUT\\a.avi", {7, 123}, 6000, 2000});
    // The call above matches the old record by path, compared without regard to case, though the
    // file id went from 99 to 123. This one matches by id 123 under a new path. Each replaces a
    // record instead of adding one, so a single record is left.
    RecordCompletedOutput(journal, {"E:\\moved.avi", {7, 123}, 6000, 2000});
    ASSERT_EQ(journal.completed.size(), 1u);
    EXPECT_EQ(journal.completed[0].path, "E:\\moved.avi");
    ForgetCompletedOutput(journal, "e:\\MOVED.avi");
    EXPECT_TRUE(journal.completed.empty());
}

TEST(RunJournal, FinishedOutputsAreBoundedOldestFirstOut) {
    RunJournal journal;
    // With a bound of 1000 this records 0 to 1004, and the first five, 0 to 4, fall out, so 5.avi
    // is at the front. Path and id differ each time, as a repeat would replace a record instead of
    // adding one.
    for (std::uint64_t i = 0; i < kMostCompletedOutputs + 5; ++i) {
        RecordCompletedOutput(journal, {"E:\\" + std::to_string(i) + ".avi", {1, i}, 10, i});
    }
    ASSERT_EQ(journal.completed.size(), kMostCompletedOutputs);
    EXPECT_EQ(journal.completed.front().path, "E:\\5.avi");
    EXPECT_EQ(journal.completed.back().path, "E:\\1004.avi");
    RunJournal read;
    EXPECT_TRUE(ReadJournalBytes(JournalBytes(journal), read)) << "a full journal still reads";
}

TEST(RunJournal, PositionCountsTheFilesConvertedNotTheRowsLeftOut) {
    // Of the four rows the skipped one does not count, which leaves 3 files; one has ended, so the
    // running one is number 2.
    EXPECT_EQ(PositionOf(Interrupted()).fileNumber, 2u);
    EXPECT_EQ(PositionOf(Interrupted()).fileCount, 3u);
    EXPECT_TRUE(PositionOf(Interrupted()).AnyLeft());
    RunJournal allEnded = Interrupted();
    for (JournalFile& file : allEnded.files) {
        if (file.state != JournalFileState::Skipped) file.state = JournalFileState::Ended;
    }
    // One past the three files, since all three have ended; the number names a file only while
    // AnyLeft() holds.
    EXPECT_EQ(PositionOf(allEnded).fileNumber, 4u);
    EXPECT_FALSE(PositionOf(allEnded).AnyLeft());
}

}  // namespace
