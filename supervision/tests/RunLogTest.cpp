/*
 * Checks the text a run's log is made of. Raw console lines go one by one into a LogSection, which
 * evens out line ends, folds progress output and holds a bounded amount until TakeText hands it
 * over and empties the section. The headings, endings and result lines come from free functions,
 * whose whole output is compared as exact strings.
 */
#include <gtest/gtest.h>

#include "supervision/RunLog.h"

namespace {

struct SectionCase {
    const char* name;
    std::vector<std::string> lines;
    const char* expected;
};

class LogSectionCases : public ::testing::TestWithParam<SectionCase> {};

TEST_P(LogSectionCases, KeepsWhatAConsoleWouldShow) {
    LogSection section;
    for (const std::string& line : GetParam().lines) section.AddLine(line);
    EXPECT_EQ(section.TakeText(), GetParam().expected);
    EXPECT_EQ(section.TakeText(), "");
}

// In the second case the positions 0.1, 0.2 and 0.3 become the last one, placed before the
// repeated frame message, which is counted as 2 although a position stood between. LF and CR LF
// both come out as CR LF, and empty lines are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogSectionCases,
    ::testing::Values(
        SectionCase{"LinesWithTheirLineEnds",
                    {"\r\n", "Z:\\p>\"Z:\\p\\mencoder.exe\" -noodml \"a.avi\"\r\n", "MEncoder 1.4\n", "\r\n"},
                    "Z:\\p>\"Z:\\p\\mencoder.exe\" -noodml \"a.avi\"\r\nMEncoder 1.4\r\n"},
        SectionCase{"StatusLinesCollapseToTheLastOfAStretch",
                    {"Pos: 0.1s 1f\r", "Pos: 0.2s 2f\r", "Skipping frame!\n", "Pos: 0.3s 3f\r", "Skipping frame!\n",
                     "Flushing video frames.\n", "Pos: 5.9s 100f\r", "Video stream: 384 kbit/s\n", "Pos: 6.0s 101f\r"},
                    "Pos: 0.3s 3f\r\nSkipping frame! (2 times)\r\nFlushing video frames.\r\nPos: 5.9s 100f\r\n"
                    "Video stream: 384 kbit/s\r\nPos: 6.0s 101f\r\n"},
        SectionCase{"AnErrorOfTheEncoder",
                    {"Cannot open file/device.\n", "Exiting... (error)\n"},
                    "Cannot open file/device.\r\nExiting... (error)\r\n"}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST(LogSection, AFileThatPrintsForEverKeepsAMegabyteAndCountsTheRest) {
    LogSection section;
    const std::string line(1000, 'x');
    // Each line takes 1002 bytes with CR LF. 1046 of them make 1048092 bytes and one more would
    // pass 1048576, so 2000 - 1046 = 954 are left out. The 100 spare bytes in the check make room
    // for the note that says so.
    for (int i = 0; i < 2000; ++i) section.AddLine(line + "\n");
    const std::string text = section.TakeText();
    EXPECT_LE(text.size(), LogSection::kKeptBytes + 100);
    EXPECT_NE(text.find("(954 more lines left out)\r\n"), std::string::npos) << text.substr(text.size() - 100);
}

TEST(LogText, HeadingsEndingsAndResults) {
    EXPECT_EQ(LogHeading("C:\\p\\VexiConvert.bat", "2026-12-14 13:40:51"),
              "Vexi Video Engine: C:\\p\\VexiConvert.bat\r\nRun started 2026-12-14 13:40:51\r\n\r\n");
    EXPECT_EQ(LogFileHeading(2, 3, "D:\\a.avi", "E:\\a.avi", "13:40:52"),
              "\r\n=== File 2 of 3: D:\\a.avi\r\nOutput: E:\\a.avi\r\nStarted 13:40:52\r\n");
    EXPECT_EQ(LogFileHeading(2, 3, "D:\\a.avi", "E:\\a.avi", "13:40:52", 2),
              "\r\n=== File 2 of 3 (lane 2): D:\\a.avi\r\nOutput: E:\\a.avi\r\nStarted 13:40:52\r\n");
    EXPECT_EQ(LogLaneHeading(2, 4, "C:\\p\\VexiConvert.lane2.bat"), "--- Lane 2 of 4: C:\\p\\VexiConvert.lane2.bat\r\n");
    EXPECT_EQ(LogErrorHeading(), "Error output:\r\n");
    EXPECT_EQ(LogFileEnding("13:40:58", "1"), "Ended 13:40:58, exit code 1\r\n");
    EXPECT_EQ(LogFileEnding("13:40:58", ""), "Ended 13:40:58, exit code unknown\r\n");
    // The result word is padded to 14 characters, so the names line up; an empty output path drops
    // the arrow too.
    EXPECT_EQ(LogResultLine("failed", "D:\\a.avi", "E:\\a.avi"), "  failed        D:\\a.avi -> E:\\a.avi\r\n");
    EXPECT_EQ(LogResultLine("skipped", "row 2", ""), "  skipped       row 2\r\n");
}

}  // namespace
