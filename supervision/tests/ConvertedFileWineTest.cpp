// What is done with a converted file, on the files themselves: the output takes
// its source's write time (Wine keeps no creation time of its own on Linux),
// and the journal remembers the output as it is then; a date that cannot be set
// is only logged; a source that is its own output stays. (The move to the
// Recycle Bin itself is tested end to end, against the trash of the test's own.)
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "supervision/journal/RunJournalFile.h"
#include "supervision/journal/RunJournalWriter.h"
#include "supervision/outputs/ConvertedFile.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/tests/RunTestSupport.h"

namespace {

std::uint64_t WriteTimeOf(const std::string& path) { return StampFile(path, false).writeTime; }

void SetWriteTime(const std::string& path, std::uint64_t time) {
    const HANDLE file = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME written{static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
    EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &written));
    ::CloseHandle(file);
}

class ConvertedFileTest : public ::testing::Test {
protected:
    PlannedFile Planned(const std::string& input, const std::string& output) const {
        PlannedFile file;
        file.row = 0;
        file.input = folder_.WriteScript(input, "a source");
        file.output = output.empty() ? file.input : folder_.path() + "\\" + output;
        return file;
    }

    TestFolder folder_{"vexi converted"};
    const std::uint64_t sourceTime_ = 126939964280000000ULL;  // 2003-04-05 06:07:08
};

TEST_F(ConvertedFileTest, TheOutputTakesItsSourcesDatesAndTheJournalKnowsItAsItIsThen) {
    const PlannedFile file = Planned("source.avi", "output.avi");
    SetWriteTime(file.input, sourceTime_);
    folder_.WriteScript("output.avi", "an output");
    BatchPlan plan;
    plan.files = {file};
    const std::string journalPath = folder_.path() + "\\run.journal";
    RunJournalWriter journal(journalPath, {}, {});
    journal.Begin(plan, {OutputStamp{}});
    journal.FileEnded(0, 0, file.output, FileVerdict{FileResult::Converted, true, ""});

    const ConvertedFileReport report = FinishConvertedFile(file, {true, false}, &journal);
    EXPECT_EQ(report.log, "");
    EXPECT_EQ(report.fate, SourceFate::Stays);
    EXPECT_EQ(WriteTimeOf(file.output), sourceTime_);
    RunJournal read;
    ASSERT_TRUE(LoadRunJournal(journalPath, read));
    EXPECT_TRUE(EndedWell(read, StampFile(file.output, true))) << "skip existing would take it for another file";
}

TEST_F(ConvertedFileTest, DatesNotAskedForLeaveTheOutputAsTheEncoderWroteIt) {
    const PlannedFile file = Planned("source.avi", "output.avi");
    SetWriteTime(file.input, sourceTime_);
    folder_.WriteScript("output.avi", "an output");
    const std::uint64_t written = WriteTimeOf(file.output);
    EXPECT_EQ(FinishConvertedFile(file, {false, false}, nullptr).log, "");
    EXPECT_EQ(WriteTimeOf(file.output), written);
}

TEST_F(ConvertedFileTest, ADateThatCannotBeSetIsLoggedOnly) {
    const PlannedFile file = Planned("source.avi", "gone.avi");
    const ConvertedFileReport report = FinishConvertedFile(file, {true, false}, nullptr);
    EXPECT_NE(report.log.find("could not take its source's dates"), std::string::npos) << report.log;
    EXPECT_NE(report.log.find(file.output), std::string::npos) << report.log;
}

TEST_F(ConvertedFileTest, ASourceThatIsItsOwnOutputStays) {
    const PlannedFile file = Planned("itself.avi", "");
    RunJournalWriter journal(folder_.path() + "\\run.journal", {}, {});
    BatchPlan plan;
    plan.files = {file};
    journal.Begin(plan, {OutputStamp{}});
    const ConvertedFileReport report = FinishConvertedFile(file, {true, true}, &journal);
    EXPECT_EQ(report.fate, SourceFate::OutputIsSource);
    EXPECT_FALSE(report.moved);
    EXPECT_NE(::GetFileAttributesA(file.input.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(report.log.find("Kept the source, which is its own output"), std::string::npos) << report.log;
    RunJournal read;
    ASSERT_TRUE(LoadRunJournal(folder_.path() + "\\run.journal", read));
    EXPECT_TRUE(read.recycled.empty());
}

}  // namespace
