/*
 * Holds two parts of a run's results to exact outcomes: the verdict on one output file, and the
 * text that sums up the run. The verdicts come from a table driven through one parameterised test.
 * The summaries start from a RunTally, filled by hand or through CountResult, which
 * BuildRunSummary turns into text with the templates in kTexts. Where a summary is compared whole,
 * an extra line or a changed order of lines fails the test too.
 */
#include <gtest/gtest.h>

#include "supervision/RunResults.h"

namespace {

// The name becomes part of the test's own name, so it must be unique in the table and made of
// plain letters and digits.
struct JudgeCase {
    const char* name;
    // 0 stands for an unknown duration: the lengths are then not compared, and 3 seconds of output
    // pass.
    int sourceSeconds;
    // In order: whether the output is there, its size, whether this run wrote it, and its seconds,
    // 0 when unknown.
    OutputFacts output;
    // Empty when the encoder's exit code is not known; the facts of the output then decide alone.
    std::optional<std::uint32_t> exitCode;
    FileResult expected;
};

class JudgeOutputCases : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeOutputCases, ConvertedOnlyWhenTheEncoderSucceededAndTheOutputIsThereWholeAndNew) {
    EXPECT_EQ(JudgeOutput(GetParam().sourceSeconds, GetParam().output, GetParam().exitCode), GetParam().expected);
}

// The duration rows sit on both sides of the allowed difference. For 3600 seconds 2% is 72, so
// 3528 passes and 3527 fails. For 6 seconds 2% would be 0.12, yet 5 passes and 4 fails, so a whole
// second is allowed to short files. Too long fails as well: 64 against 60 is 4 seconds over.
INSTANTIATE_TEST_SUITE_P(
    Cases, JudgeOutputCases,
    ::testing::Values(JudgeCase{"Whole", 6, {true, 1000, true, 6}, 0, FileResult::Converted},
                      JudgeCase{"OneSecondShort", 6, {true, 1000, true, 5}, 0, FileResult::Converted},
                      JudgeCase{"TwoSecondsShort", 6, {true, 1000, true, 4}, 0, FileResult::Failed},
                      JudgeCase{"TwoPercentOfAnHour", 3600, {true, 1000, true, 3528}, 0, FileResult::Converted},
                      JudgeCase{"MoreThanTwoPercentOfAnHour", 3600, {true, 1000, true, 3527}, 0, FileResult::Failed},
                      JudgeCase{"Longer", 60, {true, 1000, true, 64}, 0, FileResult::Failed},
                      JudgeCase{"SourceDurationUnknown", 0, {true, 1000, true, 3}, 0, FileResult::Converted},
                      JudgeCase{"OutputDurationUnknown", 60, {true, 1000, true, 0}, 0, FileResult::Converted},
                      JudgeCase{"Missing", 6, {false, 0, false, 0}, 0, FileResult::Failed},
                      JudgeCase{"Empty", 6, {true, 0, true, 0}, 0, FileResult::Failed},
                      JudgeCase{"LeftByAnEarlierRun", 6, {true, 1000, false, 6}, 0, FileResult::Failed},
                      // An encoder that wrote part of its output and then failed: no
                      // duration tells (no media library, or an output without its index).
                      JudgeCase{"ErrorWithoutDurations", 0, {true, 300000, true, 0}, 1, FileResult::Failed},
                      JudgeCase{"ErrorWithTheSourceDurationOnly", 60, {true, 300000, true, 0}, 1, FileResult::Failed},
                      JudgeCase{"ErrorThoughTheOutputLooksWhole", 6, {true, 1000, true, 6}, 1, FileResult::Failed},
                      JudgeCase{"EndedByASignal", 0, {true, 300000, true, 0}, 153, FileResult::Failed},
                      JudgeCase{"ExitCodeUnknown", 6, {true, 1000, true, 6}, std::nullopt, FileResult::Converted},
                      JudgeCase{"ExitCodeUnknownAndShort", 6, {true, 1000, true, 3}, std::nullopt, FileResult::Failed}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return info.param.name; });

// Filled by position, so the order must follow the members of SummaryTexts. The wordings differ
// from each other, so an expected line shows which template made it.
const SummaryTexts kTexts{L"%1 converted, %2 failed, %3 skipped.", L"%1 not converted.", L"Failed: %1",
                          L"The run's log: %1", L"No log: %1", L"Failed: %1 (%2)", L"Not checked.",
                          L"No Recycle Bin: %1", L"Not moved: %1"};

TEST(RunSummary, CountsNamesTheFailedFilesAndSaysWhereTheLogIs) {
    RunTally tally;
    tally.converted = 14;
    tally.failed = 2;
    // Names as the user knows them, the code page's or not.
    tally.failedNames = {L"bad.avi", L"\xD55C\xAD6D \xD83D\xDE00.mkv"};
    // The flag tells whether the log was written and picks between the two log texts. Nothing was
    // left unconverted here, so that line is absent, while a zero in the counts is still printed.
    EXPECT_EQ(BuildRunSummary(tally, L"C:\\p\\VexiConvert.log", true, kTexts),
              L"14 converted, 2 failed, 0 skipped.\r\nFailed: bad.avi, \xD55C\xAD6D \xD83D\xDE00.mkv\r\n"
              L"The run's log: C:\\p\\VexiConvert.log");
}

TEST(RunSummary, FilesNotReachedAndALogThatCouldNotBeWritten) {
    RunTally tally;
    tally.converted = 1;
    tally.skipped = 1;
    tally.notConverted = 3;
    EXPECT_EQ(BuildRunSummary(tally, L"C:\\p\\VexiConvert.log", false, kTexts),
              L"1 converted, 0 failed, 1 skipped.\r\n3 not converted.\r\nNo log: C:\\p\\VexiConvert.log");
}

// The kept sources stand between the counts and the log, one line for each reason with its names
// joined by commas.
TEST(RunSummary, SaysWhichSourcesStayedAndWhy) {
    RunTally tally;
    tally.converted = 3;
    tally.keptNoRecycleBin = {L"share.avi", L"stick.avi"};
    tally.keptNotMoved = {L"locked.avi"};
    EXPECT_EQ(BuildRunSummary(tally, L"L", true, kTexts),
              L"3 converted, 0 failed, 0 skipped.\r\nNo Recycle Bin: share.avi, stick.avi\r\nNot moved: locked.avi\r\n"
              L"The run's log: L");
}

TEST(RunSummary, NamesTheFirstTenFailedFiles) {
    RunTally tally;
    for (int i = 1; i <= 12; ++i) tally.failedNames.push_back(std::to_wstring(i) + L".avi");
    // The count and the list of names are separate fields, so pushing names by hand leaves this
    // one to be set.
    tally.failed = 12;
    const std::wstring summary = BuildRunSummary(tally, L"L", true, kTexts);
    // The line break after the dots is part of the search: it proves that the list stops at the
    // tenth name.
    EXPECT_NE(summary.find(L"Failed: 1.avi, 2.avi, 3.avi, 4.avi, 5.avi, 6.avi, 7.avi, 8.avi, 9.avi, 10.avi, ...\r\n"),
              std::wstring::npos);
}

// Each failed file on a line of its own with its reason, once some have one;
// that the outputs could not be checked, once.
TEST(RunSummary, GivesEachFailedFileItsReason) {
    RunTally tally;
    CountResult(tally, FileResult::Converted, L"good.avi", L"");
    CountResult(tally, FileResult::Failed, L"long.avi", L"the disk is full");
    // Without a reason the file still gets its own line, but no empty brackets, because another
    // file has one.
    CountResult(tally, FileResult::Failed, L"old.avi", L"");
    tally.outputsUnchecked = true;
    EXPECT_EQ(BuildRunSummary(tally, L"L", true, kTexts),
              L"1 converted, 2 failed, 0 skipped.\r\nFailed: long.avi (the disk is full)\r\nFailed: old.avi\r\n"
              L"Not checked.\r\nThe run's log: L");
    // The tally goes on from the two failures above, so 3.avi is the third and 10.avi the tenth;
    // 11.avi and 12.avi fall behind the dots.
    for (int i = 3; i <= 12; ++i) CountResult(tally, FileResult::Failed, std::to_wstring(i) + L".avi", L"why");
    const std::wstring summary = BuildRunSummary(tally, L"L", true, kTexts);
    EXPECT_NE(summary.find(L"Failed: 10.avi (why)\r\n...\r\n"), std::wstring::npos) << "the first ten";
    EXPECT_EQ(summary.find(L"11.avi"), std::wstring::npos);
}

}  // namespace
