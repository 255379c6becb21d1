#include <gtest/gtest.h>

#include "base/AnsiText.h"
#include "supervision/BatchPlan.h"

namespace {

_tagVexiFileList Entry(const std::string& path, int seconds) {
    _tagVexiFileList entry;
    entry.sListFilePath = path;
    entry.iListPlayTime = seconds;
    return entry;
}

const char kScript[] =
    "chcp 936\r\n"
    "set \"path=%path%;C:\\p\\codecs\\\"\r\n"
    "\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\a.avi\" -o \"E:\\o\\a.avi\" -ofps 18\r\n"
    "REM Row 2 skipped: its output file exists and is kept.\r\n"
    "\"C:\\p\\mencoder.exe\" -noodml \"D:\\v\\100%%.avi\" -o \"E:\\o\\100%%.avi\"";

TEST(BatchPlan, StartsRowsAreTheScriptsLastLines) {
    const std::vector<_tagVexiFileList> entries = {Entry("D:\\v\\a.avi", 6), Entry("D:\\v\\b.avi", 5),
                                                   Entry("D:\\v\\100%.avi", 0)};
    const BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", kScript, entries);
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

TEST(BatchPlan, AScriptWithFewerLinesThanRowsTakesWhatItHas) {
    const BatchPlan plan = PlanListedRows("C:\\p\\VexiConvert.bat", "echo",
                                          {Entry("D:\\a.avi", 1), Entry("D:\\b.avi", 1)});
    EXPECT_TRUE(plan.files.empty());
}

TEST(BatchPlan, TheLogIsNamedAfterTheScript) {
    SetAnsiCodePage(936);
    EXPECT_EQ(LogPathFor("C:\\p\\VexiConvert.bat"), "C:\\p\\VexiConvert.log");
    EXPECT_EQ(LogPathFor("C:\\p.d\\run"), "C:\\p.d\\run.log");
    EXPECT_EQ(LogPathFor("run.cmd"), "run.log");
    EXPECT_EQ(LogPathFor("C:\\\xB5\x2E\\x"), "C:\\\xB5\x2E\\x.log");  // no full stop inside a character
    SetAnsiCodePage(1252);
}

}  // namespace
