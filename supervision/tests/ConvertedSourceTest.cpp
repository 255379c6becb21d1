// Which converted file's source goes to the Recycle Bin, what the log and the
// summary say of those that stay.
#include <gtest/gtest.h>

#include "supervision/outputs/ConvertedSource.h"

namespace {

TEST(ConvertedSource, OnlyAConvertedFilesOwnSourceOnADriveWithARecycleBinGoes) {
    struct Case {
        const char* what;
        bool asked;
        FileResult result;
        bool outputIsSource;
        bool recycleBin;
        SourceFate fate;
    } cases[] = {
        {"converted", true, FileResult::Converted, false, true, SourceFate::Recycle},
        {"not asked for", false, FileResult::Converted, false, true, SourceFate::Stays},
        {"failed", true, FileResult::Failed, false, true, SourceFate::Stays},
        {"skipped", true, FileResult::Skipped, false, true, SourceFate::Stays},
        {"stopped before its end", true, FileResult::NotConverted, false, true, SourceFate::Stays},
        {"its output is the source", true, FileResult::Converted, true, true, SourceFate::OutputIsSource},
        {"its output is the source, no bin either", true, FileResult::Converted, true, false,
         SourceFate::OutputIsSource},
        {"a drive without a Recycle Bin", true, FileResult::Converted, false, false, SourceFate::NoRecycleBin},
        {"failed on a drive without a Recycle Bin", true, FileResult::Failed, false, false, SourceFate::Stays},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FateOfSource(c.asked, c.result, c.outputIsSource, c.recycleBin), c.fate) << c.what;
    }
}

TEST(ConvertedSource, TheLogSaysWhatBecameOfTheSource) {
    EXPECT_EQ(LogSourceLine(SourceFate::Stays, false, "D:\\a.avi"), "");
    EXPECT_EQ(LogSourceLine(SourceFate::Recycle, true, "D:\\a.avi"),
              "    Moved the source to the Recycle Bin: D:\\a.avi\r\n");
    EXPECT_EQ(LogSourceLine(SourceFate::Recycle, false, "D:\\a.avi"),
              "    The source could not be moved to the Recycle Bin: D:\\a.avi\r\n");
    EXPECT_EQ(LogSourceLine(SourceFate::OutputIsSource, false, "D:\\a.avi"),
              "    Kept the source, which is its own output: D:\\a.avi\r\n");
    EXPECT_EQ(LogSourceLine(SourceFate::NoRecycleBin, false, "\\\\nas\\v\\a.avi"),
              "    Kept the source, as its drive has no Recycle Bin: \\\\nas\\v\\a.avi\r\n");
    EXPECT_EQ(LogDatesNotSetLine("E:\\a.avi", 5), "    The output could not take its source's dates (error 5): E:\\a.avi\r\n");
}

TEST(ConvertedSource, TheSummaryNamesOnlyTheSourcesThatStayedAgainstTheSettings) {
    RunTally tally;
    CountSourceFate(tally, SourceFate::Recycle, true, L"gone.avi");
    CountSourceFate(tally, SourceFate::Stays, false, L"unasked.avi");
    CountSourceFate(tally, SourceFate::OutputIsSource, false, L"itself.avi");  // the log tells; nothing was lost
    CountSourceFate(tally, SourceFate::NoRecycleBin, false, L"share.avi");
    CountSourceFate(tally, SourceFate::Recycle, false, L"locked.avi");
    EXPECT_EQ(tally.keptNoRecycleBin, std::vector<std::wstring>{L"share.avi"});
    EXPECT_EQ(tally.keptNotMoved, std::vector<std::wstring>{L"locked.avi"});
}

}  // namespace
