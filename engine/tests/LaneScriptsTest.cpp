// The scripts of the lanes of a run: the set-up lines of VexiConvert.bat and
// the lane's rows, byte for byte as that script holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "engine/LaneScripts.h"
#include "engine/ScriptLines.h"
#include "engine/tests/EngineTestSupport.h"

namespace {

TEST(LaneScripts, AreNamedAfterTheScriptBesideIt) {
    SetAnsiCodePage(936);
    struct Case { const char* script; std::size_t lane; const char* path; };
    const Case cases[] = {
        {"C:\\conv\\VexiConvert.bat", 1, "C:\\conv\\VexiConvert.lane1.bat"},
        {"C:\\conv\\VexiConvert.bat", 12, "C:\\conv\\VexiConvert.lane12.bat"},
        {"C:\\a.b\\run", 2, "C:\\a.b\\run.lane2.bat"},
        {"C:\\\xB5\x2E\\x.bat", 3, "C:\\\xB5\x2E\\x.lane3.bat"},  // no full stop inside a character
    };
    for (const Case& c : cases) EXPECT_EQ(LaneScriptPath(c.script, c.lane), c.path) << c.script;
    SetAnsiCodePage(1252);
}

class LaneScriptTextTest : public EngineTest {};

TEST_F(LaneScriptTextTest, HoldsTheSetUpLinesAndTheLanesRowsInItsOrder) {
    const std::vector<_tagVexiFileList> entries = {
        EntryFor("D:\\v\\a.avi", "a.avi"), EntryFor("D:\\100%\\b.avi", "b.avi"), EntryFor("D:\\v\\c.avi", "c.avi")};
    const ConvertScript script = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    const std::vector<std::string> lines = SplitScriptLines(script.Text());
    ASSERT_EQ(lines.size(), 5u);

    // Rows 2 and 0 are the script's lines 4 and 2.
    EXPECT_EQ(LaneScriptText(script, {2, 0}), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[4] + "\r\n" + lines[2]);
    EXPECT_EQ(LaneScriptText(script, {1}), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[3]);
    EXPECT_NE(lines[3].find("100%%"), std::string::npos) << "the row keeps its doubled percent signs";
    // Every encoder line of the lanes together is the script's, once.
    std::vector<ScriptLine> read = ReadScriptLines(LaneScriptText(script, {2, 0, 1}));
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[2].input, "D:\\v\\c.avi");
    EXPECT_EQ(read[3].input, "D:\\v\\a.avi");
    EXPECT_EQ(read[4].input, "D:\\100%\\b.avi");
    // Nothing of a row that is not there; the lines are joined by CR LF.
    EXPECT_EQ(LaneScriptText(script, {7}), lines[0] + "\r\n" + lines[1]);
    ConvertScript small;
    small.setUpLines = {"chcp 936", "set x"};
    small.rows.resize(2);
    small.rows[0].line = "row 1";
    small.rows[1].line = "row 2";
    EXPECT_EQ(LaneScriptText(small, {1}), "chcp 936\r\nset x\r\nrow 2");
    EXPECT_EQ(LaneScriptText(ConvertScript{}, {}), "");
}

}  // namespace
