// Reading a script as the interpreter will run it, and rows left out (their output kept, or ended in an
// interrupted run) turned into REM lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "engine/ScriptLines.h"
#include "engine/tests/EngineTestSupport.h"

namespace {

class ScriptLinesTest : public EngineTest {
protected:
    // Gives the whole script as text, with the same prefix and program folder that the tests pass
    // to BuildConvertScript, so the two can be compared byte for byte. An empty folder puts each
    // output beside its source.
    std::string Script(const std::vector<_tagVexiFileList>& entries, const std::string& folder = "E:\\out") {
        return BuildConvertScriptText(entries, folder, "[zt]", "C:\\conv", files_.Reader());
    }
    // GoogleTest makes a new fixture object for each test, so nothing set here carries over to the
    // next one.
    FakeFiles files_;
};

// What Start writes is read back with every file as the encoder opens it and
// as the interpreter echoes it.
TEST_F(ScriptLinesTest, ReadsBackTheFilesOfEveryRowStartWrites) {
    // The last entry's names are two-byte characters of code page 936, so the page has to be set
    // before the script is built and read.
    SetAnsiCodePage(936);
    // One plain path, one with a percent sign and an ampersand, which the interpreter treats
    // specially, one network path, and one in two-byte characters.
    const std::vector<_tagVexiFileList> entries = {
        EntryFor("D:\\v\\clip.avi", "clip.avi"),
        EntryFor("D:\\100%\\a & b.avi", "a & b.avi"),
        EntryFor("\\\\srv\\share\\net.avi", "net.avi"),
        EntryFor("D:\\\xB5\xDA\\\xB6\xFE.avi", "\xB6\xFE.avi"),
    };
    const std::vector<ScriptLine> lines = ReadScriptLines(Script(entries));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].kind, ScriptLine::Kind::Other);  // chcp
    EXPECT_EQ(lines[1].kind, ScriptLine::Kind::Other);  // set path
    EXPECT_EQ(lines[2].kind, ScriptLine::Kind::Encoder);
    EXPECT_EQ(lines[2].input, "D:\\v\\clip.avi");
    EXPECT_EQ(lines[2].output, "E:\\out\\[zt]clip.avi");
    EXPECT_EQ(lines[3].kind, ScriptLine::Kind::Encoder);
    EXPECT_EQ(lines[3].input, "D:\\100%\\a & b.avi");
    EXPECT_EQ(lines[3].echoedInput, "D:\\100%\\a & b.avi");
    EXPECT_EQ(lines[4].input, "\\\\srv\\share\\net.avi");
    // The two forms differ for a network path: the echoed one begins with four backslashes, the
    // opened one with two. Comparing an echoed name with input directly would therefore miss such
    // files.
    EXPECT_EQ(lines[4].echoedInput, "\\\\\\\\srv\\share\\net.avi");
    EXPECT_EQ(lines[4].output, "E:\\out\\[zt]net.avi");
    EXPECT_EQ(lines[5].input, "D:\\\xB5\xDA\\\xB6\xFE.avi");
    EXPECT_EQ(lines[5].output, "E:\\out\\[zt]\xB6\xFE.avi");
}

TEST_F(ScriptLinesTest, ThePercentSignsOfTheScriptAreReadAsTheInterpreterReadsThem) {
    // The script holds the sign doubled, as 100%%, and reading it back has to halve it in the
    // output as well as in the input. With no output folder given, the output lands in the
    // source's own folder.
    const std::vector<ScriptLine> lines = ReadScriptLines(Script({EntryFor("D:\\100%\\x.avi", "x.avi")}, ""));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].echoedInput, "D:\\100%\\x.avi");
    EXPECT_EQ(lines[2].output, "D:\\100%\\[zt]x.avi");
}

// One script line and what reading it must give; input and output are empty strings, not null,
// when nothing is expected.
struct LineCase {
    const char* line;
    ScriptLine::Kind kind;
    const char* input;
    const char* output;
};

class ScriptLineKinds : public ::testing::TestWithParam<LineCase> {};

// Scripts a user edited or wrote: only lines that run the encoder on a quoted
// input count; a missing output leaves it empty.
TEST_P(ScriptLineKinds, KnowsEncoderLinesRemarksAndTheRest) {
    const LineCase& c = GetParam();
    const std::vector<ScriptLine> lines = ReadScriptLines(c.line);
    // Even an empty text reads as one line, of kind Other.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, c.kind);
    EXPECT_EQ(lines[0].input, c.input);
    EXPECT_EQ(lines[0].output, c.output);
}

// The encoder's name matches in any case, but its path has to be quoted and a closed quoted input
// has to follow. An -o inside the quoted input belongs to the file name: "D:\a -o x.avi" stays
// whole and the output comes from the later -o. REM counts in any case, after spaces or an @, and
// only as a whole word, so remark.exe is not a remark. A remark that quotes an encoder command
// still gives no input.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptLineKinds,
    ::testing::Values(
        LineCase{"\"C:\\p\\MENCODER.EXE\" -noodml \"D:\\a.avi\" -o \"E:\\a.avi\" -ofps 18", ScriptLine::Kind::Encoder,
                 "D:\\a.avi", "E:\\a.avi"},
        LineCase{"\"C:\\p\\mencoder.exe\" \"D:\\a.avi\" -ovc copy", ScriptLine::Kind::Encoder, "D:\\a.avi", ""},
        LineCase{"\"C:\\p\\mencoder.exe\" -noodml \"D:\\a -o x.avi\" -o \"E:\\b.avi\"", ScriptLine::Kind::Encoder,
                 "D:\\a -o x.avi", "E:\\b.avi"},
        LineCase{"\"C:\\p\\mencoder.exe\" -noodml", ScriptLine::Kind::Other, "", ""},
        LineCase{"\"C:\\p\\mencoder.exe\" -noodml \"D:\\unclosed.avi", ScriptLine::Kind::Other, "", ""},
        LineCase{"C:\\p\\mencoder.exe -noodml \"D:\\a.avi\"", ScriptLine::Kind::Other, "", ""},
        LineCase{"REM Row 2 skipped: \"C:\\p\\mencoder.exe\" \"D:\\a.avi\"", ScriptLine::Kind::Remark, "", ""},
        LineCase{"  rem", ScriptLine::Kind::Remark, "", ""},
        LineCase{"@REM\tx", ScriptLine::Kind::Remark, "", ""},
        LineCase{"remark.exe", ScriptLine::Kind::Other, "", ""},
        LineCase{"", ScriptLine::Kind::Other, "", ""}));

TEST_F(ScriptLinesTest, RowsWhoseOutputIsKeptBecomeRemLinesAndEveryOtherByteStays) {
    const std::vector<_tagVexiFileList> entries = {EntryFor("D:\\v\\a.avi", "a.avi"), EntryFor("D:\\v\\b.avi", "b.avi"),
                                                   EntryFor("D:\\v\\c.avi", "c.avi")};
    const std::string script = Script(entries);
    ConvertScript kept = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    // The row indexes count from 0 and need no order; 7 lies beyond the three rows and must change
    // nothing.
    KeepExistingOutputs(kept, {2, 0, 7});
    const std::string skipped = kept.Text();

    const std::vector<ScriptLine> lines = ReadScriptLines(skipped);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].kind, ScriptLine::Kind::Remark);
    EXPECT_EQ(lines[3].kind, ScriptLine::Kind::Encoder);
    EXPECT_EQ(lines[4].kind, ScriptLine::Kind::Remark);
    // Cuts out the second row's line: from row 1's a.avi it looks for the next line that begins
    // with a quote, as encoder lines do, and + 2 steps over the CR LF.
    const std::string rowTwo = script.substr(script.find("\r\n\"", script.find("a.avi")) + 2);
    const std::string rowTwoLine = rowTwo.substr(0, rowTwo.find("\r\n"));
    EXPECT_NE(skipped.find("\r\n" + rowTwoLine + "\r\n"), std::string::npos) << "row 2's line keeps its bytes";
    // The first line that begins with a quote is row 1, so everything before this position is the
    // set-up lines.
    const std::size_t setUp = script.find("\r\n\"");
    EXPECT_EQ(skipped.substr(0, setUp), script.substr(0, setUp)) << "set-up lines";
    EXPECT_NE(skipped.find("REM Row 1 skipped: its output file exists and is kept.\r\n"), std::string::npos);
    // The last line has no CR LF after it, so it is compared as the whole rest of the text. The
    // remarks count rows from 1: index 2 is Row 3.
    EXPECT_EQ(skipped.substr(skipped.rfind("\r\n") + 2), "REM Row 3 skipped: its output file exists and is kept.");
    EXPECT_EQ((std::vector<bool>{kept.rows[0].Converts(), kept.rows[1].Converts(), kept.rows[2].Converts()}),
              (std::vector<bool>{false, true, false}));
    ConvertScript none = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    KeepExistingOutputs(none, {});
    // With no rows to leave out, the text must be identical to the one built directly.
    EXPECT_EQ(none.Text(), script);
}

// A resumed run leaves out the rows the interrupted one ended; the question
// about existing outputs then leaves out only rows that still convert.
TEST_F(ScriptLinesTest, RowsEndedInAnInterruptedRunBecomeRemLinesThatSayWhy) {
    const std::vector<_tagVexiFileList> entries = {EntryFor("D:\\v\\a.avi", "a.avi"), EntryFor("D:\\v\\b.avi", "b.avi"),
                                                   EntryFor("D:\\v\\c.avi", "c.avi"), EntryFor("D:\\v\\d.avi", "d.avi")};
    ConvertScript resumed = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    LeaveOutEndedRows(resumed, {0, 1, 9});
    // Row index 1 was already left out by the call above and has to keep that first reason; only
    // index 2 gets the remark about an existing output.
    KeepExistingOutputs(resumed, {1, 2});

    // An empty string marks a row that still converts; the loop derives the expected Converts()
    // from it.
    const std::vector<std::string> expected = {"REM Row 1 ended in the interrupted run.",
                                               "REM Row 2 ended in the interrupted run.",
                                               "REM Row 3 skipped: its output file exists and is kept.", ""};
    const std::vector<std::string> lines = SplitScriptLines(resumed.Text());
    ASSERT_EQ(lines.size(), 2 + entries.size());
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const ScriptRow& written = resumed.rows[row];
        EXPECT_EQ(written.Converts(), expected[row].empty()) << row;
        // Only the rows given to LeaveOutEndedRows are marked as ended before; row index 2 is left
        // out too, but for its existing output.
        EXPECT_EQ(written.endedBefore, row < 2) << row;
        if (!expected[row].empty()) EXPECT_EQ(lines[2 + row], expected[row]);
    }
    EXPECT_EQ(ReadScriptLines(resumed.Text())[5].input, "D:\\v\\d.avi") << "the rest converts as written";
}

// A run that follows another of its batch: the rows that ended earlier are
// REM lines that say so, a second try is the row's own line with the FFmpeg
// demuxer added at its end (so the script still reads, and runs again, as
// the same input and output), once only, and never on a row left out.
TEST_F(ScriptLinesTest, AFollowingRunLeavesOutEarlierRowsAndTriesOthersAgain) {
    const std::vector<_tagVexiFileList> entries = {EntryFor("D:\\v\\a.avi", "a.avi"), EntryFor("D:\\v\\b.avi", "b.avi"),
                                                   EntryFor("D:\\v\\c.avi", "c.avi"), EntryFor("D:\\v\\d.avi", "d.avi")};
    const ConvertScript first = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    // A copy, so that first still holds the unchanged lines to compare with.
    ConvertScript following = first;
    LeaveOutRowsOfEarlierRuns(following, {0, 2});
    // Index 2 was left out just above and 7 does not exist, so only index 1 may change. The order
    // of the calls matters: a row has to be left out before this step for the step to pass over
    // it.
    MakeSecondTries(following, {1, 2, 7});
    // A repeated call must not add the options a second time; the exact comparison of lines[3]
    // below would show it.
    MakeSecondTries(following, {1});

    EXPECT_EQ(SecondTryLine("\"m.exe\" -noodml \"a\" -o \"b\""), "\"m.exe\" -noodml \"a\" -o \"b\" -demuxer lavf -mc 1");
    const std::vector<std::string> lines = SplitScriptLines(following.Text());
    ASSERT_EQ(lines.size(), 2 + entries.size());
    EXPECT_EQ(lines[2], "REM Row 1 ended in an earlier run of this batch.");
    EXPECT_EQ(lines[4], "REM Row 3 ended in an earlier run of this batch.");
    EXPECT_EQ(lines[3], first.rows[1].line + " -demuxer lavf -mc 1") << "tried again once";
    EXPECT_EQ(lines[5], first.rows[3].line) << "a waiting row keeps its line";
    EXPECT_TRUE(following.rows[1].secondTry && following.rows[1].Converts());
    EXPECT_FALSE(following.rows[2].secondTry || following.rows[2].Converts());
    const std::vector<ScriptLine> read = ReadScriptLines(following.Text());
    // Looks the row up by its input and not by its position, which shows that the added options
    // leave the input readable.
    const auto again = std::find_if(read.begin(), read.end(), [](const ScriptLine& line) { return line.input == "D:\\v\\b.avi"; });
    ASSERT_NE(again, read.end());
    EXPECT_EQ(again->output, following.rows[1].output) << "the second try writes the same output";
}

}  // namespace
