/*
 * Checks how a batch script becomes a plan of files, lanes and a log path. Three routes are
 * compared: a plan made from the script's own rows, one read back from a script's text, and one
 * trimmed after it was made. Each plan starts as a single lane; AssignLanes then splits it and
 * LaneScriptTexts writes a script for each lane. Most tests share one three-row script, whose
 * middle row is a REM line. Rows count that line but planned files do not, so file 1 is row 2, and
 * lanes hold file indexes, not row numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "base/AnsiText.h"
#include "supervision/BatchPlan.h"

namespace {

// A list entry with just its path and its length in seconds set; 0 seconds stands for a length not
// known.
_tagVexiFileList Entry(const std::string& path, int seconds) {
    _tagVexiFileList entry;
    entry.sListFilePath = path;
    entry.iListPlayTime = seconds;
    return entry;
}

// The lines are joined by CRLF with none after the last, and the comparison with Text() is exact.
// A batch file needs %% for one literal percent sign, so the file 100%.avi appears here as
// 100%%.avi.
const char kScript[] =
    "chcp 936\r\n"
    "set \"path=%path%;C:\\p\\codecs\\\"\r\n"
    "\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\a.avi\" -o \"E:\\o\\a.avi\" -ofps 18\r\n"
    "REM Row 2 skipped: its output file exists and is kept.\r\n"
    "\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\100%%.avi\" -o \"E:\\o\\100%%.avi\"";

// The input and output are the plain paths, with a single %, while the line holds them as the
// script spells them. The echoed input equals the input because the interpreter turns %% back into
// %.
ScriptRow Row(const std::string& line, const std::string& input, const std::string& output) {
    ScriptRow row;
    row.line = line;
    row.input = input;
    row.echoedInput = input;
    row.output = output;
    return row;
}

// kScript as Start wrote it, row by row.
ConvertScript WrittenScript() {
    ConvertScript script;
    script.setUpLines = {"chcp 936", "set \"path=%path%;C:\\p\\codecs\\\""};
    script.rows.push_back(Row("\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\a.avi\" -o \"E:\\o\\a.avi\" -ofps 18",
                              "D:\\v\\a.avi", "E:\\o\\a.avi"));
    // A kept row still takes its place in the script as a REM line, so the row after it stays row
    // 2.
    script.rows.push_back(Row("REM Row 2 skipped: its output file exists and is kept.", "D:\\v\\b.avi", "E:\\o\\b.avi"));
    script.rows.back().outputKept = true;
    script.rows.push_back(Row("\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\100%%.avi\" -o \"E:\\o\\100%%.avi\"",
                              "D:\\v\\100%.avi", "E:\\o\\100%.avi"));
    return script;
}

// Entries are paired with script rows by position. The kept row gives no file and goes to
// skippedRows, which leaves files 0 and 1 standing for rows 0 and 2, and file 1 takes its length
// from the third entry.
TEST(BatchPlan, StartsFilesAreTheRowsItWrote) {
    EXPECT_EQ(WrittenScript().Text(), kScript);
    const std::vector<_tagVexiFileList> entries = {Entry("D:\\v\\a.avi", 6), Entry("D:\\v\\b.avi", 5),
                                                   Entry("D:\\v\\100%.avi", 0)};
    const BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", WrittenScript(), entries);
    EXPECT_EQ(plan.logPath, "C:\\p\\VexiConvert.log");
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].row, 0);
    EXPECT_EQ(plan.files[0].input, "D:\\v\\a.avi");
    EXPECT_EQ(plan.files[0].output, "E:\\o\\a.avi");
    EXPECT_EQ(plan.files[0].sourceSeconds, 6);
    EXPECT_EQ(plan.files[1].row, 2);
    EXPECT_EQ(plan.files[1].echoedInput, "D:\\v\\100%.avi");
    EXPECT_EQ(plan.files[1].output, "E:\\o\\100%.avi");
    EXPECT_EQ(plan.files[1].sourceSeconds, 0);
    EXPECT_EQ(plan.skippedRows, std::vector<long>{1});
}

// Rows a question leaves out once the plan is made (outputs kept, no room)
// leave it as the plan of the script as it then stands.
TEST(BatchPlan, RowsLeftOutLaterLeaveThePlanAsIfMadeOfTheScriptThen) {
    const std::vector<_tagVexiFileList> entries = {Entry("D:\\v\\a.avi", 6), Entry("D:\\v\\b.avi", 5),
                                                   Entry("D:\\v\\100%.avi", 8)};
    // These are the two rows still converted, one on each side of row 1, which is skipped already.
    for (std::size_t leftOut : {0u, 2u}) {
        ConvertScript script = WrittenScript();
        BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", script, entries);
        // Set after the plan was made, so the plan still lists the row until
        // LeaveOutRowsNotConverted compares it with the script.
        script.rows[leftOut].noRoom = true;
        LeaveOutRowsNotConverted(plan, script);
        const BatchPlan fresh = PlanListedRows("C:\\p\\VexiConvert.bat", script, entries);
        // Must stop the test on a mismatch, since the loop below indexes both plans by the same i.
        ASSERT_EQ(plan.files.size(), fresh.files.size()) << leftOut;
        for (std::size_t i = 0; i < plan.files.size(); ++i) {
            EXPECT_EQ(plan.files[i].row, fresh.files[i].row) << leftOut;
            EXPECT_EQ(plan.files[i].sourceSeconds, fresh.files[i].sourceSeconds) << leftOut;
        }
        EXPECT_EQ(plan.skippedRows, fresh.skippedRows) << leftOut;
        // Skipped rows stay in ascending order wherever the new one falls: leaving out row 0 gives
        // {0, 1}, leaving out row 2 gives {1, 2}.
        EXPECT_EQ(plan.skippedRows, (std::vector<long>{std::min(1L, static_cast<long>(leftOut)),
                                                       std::max(1L, static_cast<long>(leftOut))}));
        EXPECT_EQ(plan.lanes, fresh.lanes) << leftOut;
        EXPECT_EQ(plan.laneScripts, fresh.laneScripts) << leftOut;
    }
}

// With only the script's text, a file finds its row by path, ignoring case, and not by position:
// a.avi comes first in the script but matches the second entry, row 1. The %% in the text is read
// as % before matching. A file with no entry gets row -1, and a REM line adds no skipped row.
TEST(BatchPlan, AChosenScriptsFilesFindTheirRowsByInput) {
    const std::vector<_tagVexiFileList> entries = {Entry("D:\\v\\100%.avi", 9), Entry("d:\\V\\A.AVI", 6)};
    const BatchPlan plan = PlanChosenScript("E:\\my scripts\\night.run.bat", kScript, entries);
    EXPECT_EQ(plan.logPath, "E:\\my scripts\\night.run.log");
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].row, 1);
    EXPECT_EQ(plan.files[0].sourceSeconds, 6);
    EXPECT_EQ(plan.files[1].row, 0);
    EXPECT_EQ(plan.files[1].sourceSeconds, 9);
    EXPECT_TRUE(plan.skippedRows.empty());
    const BatchPlan unlisted = PlanChosenScript("E:\\s.bat", kScript, {});
    ASSERT_EQ(unlisted.files.size(), 2u);
    EXPECT_EQ(unlisted.files[0].row, -1);
}

// The lane holds indexes into plan.files, 0 and 1, although the second file is row 2.
TEST(BatchPlan, OneLaneRunsEveryFileInScriptOrderWithTheScriptItself) {
    const std::vector<_tagVexiFileList> entries = {Entry("D:\\v\\a.avi", 6), Entry("D:\\v\\b.avi", 5),
                                                   Entry("D:\\v\\100%.avi", 0)};
    const BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", WrittenScript(), entries);
    EXPECT_EQ(plan.lanes, (std::vector<std::vector<std::size_t>>{{0, 1}}));
    EXPECT_EQ(plan.laneScripts, std::vector<std::string>{"C:\\p\\VexiConvert.bat"});
    EXPECT_EQ(plan.files[0].row, 0);
    EXPECT_EQ(plan.files[1].row, 2);
    const BatchPlan chosen = PlanChosenScript("E:\\s.bat", kScript, {});
    EXPECT_EQ(chosen.lanes, (std::vector<std::vector<std::size_t>>{{0, 1}}));
    EXPECT_EQ(chosen.laneScripts, std::vector<std::string>{"E:\\s.bat"});
}

// Longest first, each to the lane with the least so far.
TEST(BatchPlan, LanesTakeTheLongestFilesFirstSoTheyEndTogether) {
    using Lanes = std::vector<std::vector<std::size_t>>;
    struct Case {
        const char* what;
        std::vector<int> seconds;
        std::size_t lanes;
        Lanes expected;
    };
    // In the first case the order is 30, 25, 18, 12, 4, 2: 18 joins 25 (43), 12 joins 30 (42), 4
    // goes to the 42 (46) and 2 to the 43 (45). Ties go to the lower lane. In the third case the
    // known lengths average 15, so the order is 20, 15, 15, 10 and both lanes reach 30. A single
    // lane keeps script order instead of longest first.
    const Case cases[] = {
        {"two lanes", {30, 2, 12, 25, 4, 18}, 2, {{0, 2, 4}, {3, 5, 1}}},
        {"equal lengths keep their order", {5, 5, 5, 5}, 3, {{0, 3}, {1}, {2}}},
        {"an unknown length weighs the average", {0, 10, 0, 20}, 2, {{3, 1}, {0, 2}}},
        {"no length known: by count", {0, 0, 0}, 2, {{0, 2}, {1}}},
        {"no more lanes than files", {7, 3}, 8, {{0}, {1}}},
        {"one lane", {7, 3, 9}, 1, {{0, 1, 2}}},
        {"no lanes asked", {7, 3}, 0, {{0, 1}}},
        {"one file", {7}, 4, {{0}}},
        {"no file", {}, 4, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchPlan plan;
        plan.scriptPath = "C:\\p\\VexiConvert.bat";
        for (int seconds : c.seconds) {
            PlannedFile file;
            file.sourceSeconds = seconds;
            plan.files.push_back(file);
        }
        // Builds the one-lane plan that AssignLanes starts from: every file in order, run by the
        // script itself.
        plan.lanes = {{}};
        plan.lanes[0].resize(c.seconds.size());
        for (std::size_t i = 0; i < c.seconds.size(); ++i) plan.lanes[0][i] = i;
        plan.laneScripts = {plan.scriptPath};
        AssignLanes(plan, c.lanes);
        EXPECT_EQ(plan.lanes, c.expected);
        ASSERT_EQ(plan.laneScripts.size(), c.expected.size());
        // Lane numbers enter the script names, counted from 1, only when there is more than one
        // lane.
        if (c.expected.size() > 1) {
            EXPECT_EQ(plan.laneScripts[0], "C:\\p\\VexiConvert.lane1.bat");
            EXPECT_EQ(plan.laneScripts.back(), "C:\\p\\VexiConvert.lane" + std::to_string(c.expected.size()) + ".bat");
        } else {
            EXPECT_EQ(plan.laneScripts[0], plan.scriptPath);
        }
    }
}

// Forty files and 64 lanes asked leave kMostLanes as the limit. Lanes never outnumber files, so
// the check holds only while kMostLanes is at most 40.
TEST(BatchPlan, NoMoreLanesThanTheRunnerTakes) {
    std::vector<_tagVexiFileList> entries;
    ConvertScript script;
    script.setUpLines = {"chcp 936", "set \"path=%path%\""};
    for (int i = 0; i < 40; ++i) {
        const std::string input = "D:\\v\\" + std::to_string(i) + ".avi";
        const std::string output = "E:\\o\\" + std::to_string(i) + ".avi";
        entries.push_back(Entry(input, 10 + i));
        script.rows.push_back(Row("\"C:\\p\\mencoder.exe\" -noodml \"" + input + "\" -o \"" + output + "\"", input, output));
    }
    BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", script, entries);
    AssignLanes(plan, 64);
    EXPECT_EQ(plan.lanes.size(), kMostLanes);
    // Counts how often each file is placed; a 0 would be a file lost, a 2 one converted twice.
    std::vector<int> seen(40, 0);
    for (const auto& lane : plan.lanes) {
        for (std::size_t file : lane) ++seen[file];
    }
    EXPECT_EQ(seen, std::vector<int>(40, 1)) << "each file in exactly one lane";
}

// Each lane's script holds the set-up lines and its own rows; a REM line is no lane's.
TEST(BatchPlan, EachLanesScriptHoldsItsOwnRows) {
    BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", WrittenScript(),
                                    {Entry("D:\\v\\a.avi", 6), Entry("D:\\v\\b.avi", 5), Entry("D:\\v\\100%.avi", 8)});
    AssignLanes(plan, 2);
    // The 8-second file is the longer, so file 1 (row 2) opens the first lane and the 6-second
    // file 0 takes the second.
    EXPECT_EQ(plan.lanes, (std::vector<std::vector<std::size_t>>{{1}, {0}}));
    const std::vector<std::string> texts = LaneScriptTexts(plan, WrittenScript());
    const std::string setUp = "chcp 936\r\nset \"path=%path%;C:\\p\\codecs\\\"";
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], setUp + "\r\n\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\100%%.avi\" -o \"E:\\o\\100%%.avi\"");
    EXPECT_EQ(texts[1], setUp + "\r\n\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\a.avi\" -o \"E:\\o\\a.avi\" -ofps 18");
}

// Entries beyond the script's rows add no files, and a row past the end of the entries is still
// planned, with length 0: here row 2 has no third entry.
TEST(BatchPlan, RowsWithoutAnEntryHaveNoDuration) {
    const BatchPlan empty = PlanListedRows("C:\\p\\VexiConvert.bat", ConvertScript{},
                                           {Entry("D:\\a.avi", 1), Entry("D:\\b.avi", 1)});
    EXPECT_TRUE(empty.files.empty());
    const BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", WrittenScript(), {Entry("D:\\v\\a.avi", 6)});
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].sourceSeconds, 6);
    EXPECT_EQ(plan.files[1].sourceSeconds, 0);
}

// Only the last extension of the file name is replaced; a dot in a folder name does not count, and
// a name without an extension gets .log added. The checks do not end the test when they fail, so
// the code page is set to 1252 at the end either way.
TEST(BatchPlan, TheLogIsNamedAfterTheScript) {
    SetAnsiCodePage(936);
    EXPECT_EQ(LogPathFor("C:\\p\\VexiConvert.bat"), "C:\\p\\VexiConvert.log");
    EXPECT_EQ(LogPathFor("C:\\p.d\\run"), "C:\\p.d\\run.log");
    EXPECT_EQ(LogPathFor("run.cmd"), "run.log");
    EXPECT_EQ(LogPathFor("C:\\\xB5\x2E\\x"), "C:\\\xB5\x2E\\x.log");  // no full stop inside a character
    SetAnsiCodePage(1252);
}

}  // namespace
