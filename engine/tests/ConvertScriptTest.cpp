#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "engine/ScriptLines.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tests/GoldenScript.h"

namespace {

class ConvertScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SetAnsiCodePage(936);
        files_.contents["D:\\v\\clip.srt"] = "\xEF\xBB\xBF";
    }

    std::string Script(const std::vector<_tagVexiFileList>& entries, const std::string& folder = "E:\\out",
                       const std::string& mark = "[zt]", const std::string& programFolder = "C:\\conv") {
        return BuildConvertScriptText(entries, folder, mark, programFolder, files_.Reader());
    }

    // The encoder line of the only row.
    std::string OnlyLine(const _tagVexiFileList& entry, const std::string& folder = "",
                         const std::string& mark = "", const std::string& programFolder = "C:\\conv") {
        const std::string script = Script({entry}, folder, mark, programFolder);
        return script.substr(script.rfind("\r\n") + 2);
    }
};

TEST_F(ConvertScriptTest, WorkedExample) { EXPECT_EQ(Script({ClipEntry()}), GoldenScript("worked-example.bat")); }

TEST_F(ConvertScriptTest, EmptyListHoldsTheTwoSetUpLines) {
    EXPECT_EQ(Script({}), "chcp 936\r\nset \"path=%path%;C:\\conv\\codecs\\\"");
}

TEST_F(ConvertScriptTest, OneLinePerRowInListOrder) {
    const std::vector<_tagVexiFileList> entries = {EntryFor("D:\\v\\b.mpg", "b.mpg"), EntryFor("D:\\v\\a.mpg", "a.mpg"),
                                                   EntryFor("D:\\w\\c.wmv", "c.wmv")};
    const std::string script = Script(entries, "", "");
    const std::vector<std::string> lines = SplitScriptLines(script);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].find("\"C:\\conv\\mencoder.exe\" -noodml \"D:\\v\\b.mpg\" -o \"D:\\v\\b.avi\""), 0u);
    EXPECT_EQ(lines[3].find("\"C:\\conv\\mencoder.exe\" -noodml \"D:\\v\\a.mpg\" -o \"D:\\v\\a.avi\""), 0u);
    EXPECT_EQ(lines[4].find("\"C:\\conv\\mencoder.exe\" -noodml \"D:\\w\\c.wmv\" -o \"D:\\w\\c.avi\""), 0u);
    EXPECT_EQ(script, Script(entries, "", ""));
}

TEST_F(ConvertScriptTest, CodePageLineNamesTheScriptsOwnCodePage) {
    g_tagVexiUserSetting.iSubCodePage = 8;  // subtitles in 1252 on a 936 system
    EXPECT_EQ(Script({}).substr(0, 10), "chcp 936\r\n");
    SetAnsiCodePage(1252);
    g_tagVexiUserSetting.iSubCodePage = 0;
    EXPECT_EQ(Script({}).substr(0, 11), "chcp 1252\r\n");
}

TEST_F(ConvertScriptTest, OutputFolderGetsItsBackslash) {
    struct Case {
        const char* typed;
        const char* completed;
    };
    const Case cases[] = {
        {"", ""},
        {"E:\\out", "E:\\out\\"},
        {"E:\\out\\", "E:\\out\\"},
        {"E:\\", "E:\\"},
        {"\\\\srv\\out", "\\\\srv\\out\\"},
        // The last character is a double-byte one whose second byte is 0x5C.
        {"E:\\\xB1\x5C", "E:\\\xB1\x5C\\"},
        {"E:\\\xB1\x5C\\", "E:\\\xB1\x5C\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(CompleteOutputFolder(c.typed), c.completed) << c.typed;
    EXPECT_NE(OnlyLine(ClipEntry(), "E:\\out").find(" -o \"E:\\out\\clip.avi\""), std::string::npos);
    EXPECT_NE(OnlyLine(ClipEntry(), "E:\\out\\").find(" -o \"E:\\out\\clip.avi\""), std::string::npos);
}

// Percent signs are doubled in the encoder lines (the source, the mark, the
// program folder, the options) and in the program folder of the search path,
// but not in its %path%.
TEST_F(ConvertScriptTest, PercentSignsAreDoubledInEncoderLinesOnly) {
    std::strcpy(g_tagVexiUserSetting.sNormAdditional, "-vf-add eq2=1%");
    EXPECT_EQ(Script({EntryFor("D:\\100%\\a.avi", "a.avi")}, "", "%m", "C:\\50%"), GoldenScript("percent-signs.bat"));
}

// The encoder lines give a network path four backslashes; the search path keeps two.
TEST_F(ConvertScriptTest, NetworkPathsGetFourBackslashes) {
    EXPECT_EQ(Script({EntryFor("\\\\srv\\v\\a.mpg", "a.mpg")}, "", "", "\\\\host\\apps\\conv"),
              GoldenScript("network-path.bat"));
}

// Byte for byte 0x5C 0x5C in the folder "D:\<B1 5C>\" under code page 936: a
// character and then one backslash, which stay as they are; under 1252 the
// same bytes are two backslashes, which become four.
TEST_F(ConvertScriptTest, SecondByte5CBeforeABackslashIsNoDoubleBackslash) {
    const _tagVexiFileList entry = EntryFor("D:\\\xB1\x5C\\a.mpg", "a.mpg");
    EXPECT_EQ(Script({entry}, "", ""), GoldenScript("double-byte-5c-cp936.bat"));
    SetAnsiCodePage(1252);
    EXPECT_EQ(Script({entry}, "", ""), GoldenScript("double-byte-5c-cp1252.bat"));
}

TEST_F(ConvertScriptTest, OutputOverwritingAnotherSourceSkipsTheRow) {
    const std::vector<_tagVexiFileList> entries = {EntryFor("D:\\v\\a.mpg", "a.mpg"),
                                                   EntryFor("D:\\v\\A.avi", "A.avi")};
    const std::string script = Script(entries, "", "");
    const std::size_t row1 = script.find("\r\n", 10) + 2;
    const std::size_t row2 = script.find("\r\n", row1) + 2;
    EXPECT_EQ(script.substr(row1, row2 - 2 - row1),
              "REM Row 1 skipped: its output file would overwrite the source of row 2.");
    // The second row names itself and is written under the built-in mark.
    EXPECT_EQ(script.substr(row2).find("\"C:\\conv\\mencoder.exe\" -noodml \"D:\\v\\A.avi\" -o \"D:\\v\\[zt]A.avi\""),
              0u);
}

// Identities as a file system would give them: some spellings name one file.
FileIdentifier SpellingsOf(const std::map<std::string, std::string>& sameAs) {
    return [sameAs](const std::string& path) {
        const auto found = sameAs.find(path);
        return IdentifyByText(found == sameAs.end() ? path : found->second);
    };
}

TEST_F(ConvertScriptTest, OutputsAreToldApartByIdentityNotBySpelling) {
    const std::vector<_tagVexiFileList> entries = {
        EntryFor("D:\\v\\clip.avi", "clip.avi"),          // row 1: its output is its own source, spelt otherwise
        EntryFor("D:\\w\\other.mpg", "other.mpg"),        // row 2: its output is row 3's source
        EntryFor("D:\\v\\other.avi", "other.avi"),        // row 3: its output is its own source
        EntryFor("D:\\x\\[zt]clip.mpg", "[zt]clip.mpg"),  // row 4: the same output as row 1
    };
    const FileIdentifier identify = SpellingsOf({{"D:\\v\\.\\clip.avi", "D:\\v\\clip.avi"},
                                                 {"D:\\v\\.\\other.avi", "D:\\v\\other.avi"}});
    std::vector<SkippedRow> skipped;
    const std::vector<std::string> lines = SplitScriptLines(
        BuildConvertScriptText(entries, "D:\\v\\.", "", "C:\\conv", files_.Reader(), identify, &skipped));
    ASSERT_EQ(lines.size(), 6u);
    // Its own video gets the built-in mark in front, as when the folder is spelt as the source's.
    EXPECT_NE(lines[2].find("-o \"D:\\v\\.\\[zt]clip.avi\""), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "REM Row 2 skipped: its output file would overwrite the source of row 3.");
    EXPECT_NE(lines[4].find("-o \"D:\\v\\.\\[zt]other.avi\""), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "REM Row 4 skipped: its output file would overwrite the output of row 1.");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].row, 1u);
    EXPECT_EQ(skipped[0].clashRow, 2u);
    EXPECT_EQ(skipped[0].clash, SkippedRow::Clash::Source);
    EXPECT_EQ(skipped[1].row, 3u);
    EXPECT_EQ(skipped[1].clashRow, 0u);
    EXPECT_EQ(skipped[1].clash, SkippedRow::Clash::Output);
}

// A name the code page cannot hold: the list reaches the file by its short
// name and names its output after its real name, with an underscore for each
// character the code page cannot hold. Outputs so named are told apart from
// the sources and from each other like any others.
TEST_F(ConvertScriptTest, FilesReachedThroughShortNamesAreOutputUnderTheirRealNames) {
    _tagVexiFileList korean = EntryFor("D:\\v\\____~DUD.MP4", "___ __.mp4");  // 한국어 영상.mp4
    korean.iListHasSub = 1;
    korean.sListSubExt = ".srt";
    korean.sListSubPath = "D:\\v\\____~NG2.SRT";
    files_.contents["D:\\v\\____~NG2.SRT"] = "\xEF\xBB\xBF";
    const std::vector<_tagVexiFileList> entries = {
        korean,
        EntryFor("D:\\v\\____~ABC.MP4", "___ __.mp4"),  // other characters of the same count: row 1's output
        EntryFor("D:\\v\\CLIP_~RHQ.AVI", "clip _.avi"),  // an emoji: its output is row 4's source
        EntryFor("D:\\v\\clip _.avi", "clip _.avi"),     // really so named: its output would be itself
    };
    const ConvertScript script = BuildConvertScript(entries, "", "", "C:\\conv", files_.Reader());
    ASSERT_EQ(script.rows.size(), 4u);
    EXPECT_EQ(script.rows[0].input, "D:\\v\\____~DUD.MP4");
    EXPECT_EQ(script.rows[0].output, "D:\\v\\___ __.avi");
    EXPECT_NE(script.rows[0].line.find("-utf8 -font"), std::string::npos) << script.rows[0].line;
    EXPECT_NE(script.rows[0].line.find("-sub \"D:\\v\\____~NG2.SRT\""), std::string::npos) << script.rows[0].line;
    EXPECT_EQ(script.rows[1].line, "REM Row 2 skipped: its output file would overwrite the output of row 1.");
    EXPECT_EQ(script.rows[2].line, "REM Row 3 skipped: its output file would overwrite the source of row 4.");
    EXPECT_EQ(script.rows[3].output, "D:\\v\\[zt]clip _.avi");
    // Into an output folder, with a mark.
    const ConvertScript marked = BuildConvertScript({korean}, "E:\\out", "[m]", "C:\\conv", files_.Reader());
    EXPECT_EQ(marked.rows[0].output, "E:\\out\\[m]___ __.avi");
}

// The rows Start takes its plan from are the script's own lines and files:
// what the interpreter will run, and the files as a read of the line finds them.
TEST_F(ConvertScriptTest, EachRowHoldsItsLineAndTheFilesTheLineNames) {
    SetAnsiCodePage(936);
    const std::vector<_tagVexiFileList> entries = {
        EntryFor("D:\\v\\clip.avi", "clip.avi"),
        EntryFor("D:\\100%\\a & b.avi", "a & b.avi"),
        EntryFor("\\\\srv\\share\\net.avi", "net.avi"),
        EntryFor("D:\\\xB5\xDA\\\xB6\xFE.avi", "\xB6\xFE.avi"),
        EntryFor("D:\\w\\clip.mpg", "clip.mpg"),  // in E:\out, the same output as row 1
    };
    for (const char* folder : {"E:\\out", ""}) {
        SCOPED_TRACE(folder);
        const ConvertScript script = BuildConvertScript(entries, folder, "[zt]", "C:\\conv", files_.Reader());
        EXPECT_EQ(script.Text(), Script(entries, folder));
        const std::vector<ScriptLine> read = ReadScriptLines(script.Text());
        ASSERT_EQ(script.rows.size(), entries.size());
        ASSERT_EQ(read.size(), entries.size() + 2);
        EXPECT_EQ(script.Lines(), SplitScriptLines(script.Text()));
        for (std::size_t row = 0; row < entries.size(); ++row) {
            SCOPED_TRACE(row);
            const ScriptRow& written = script.rows[row];
            const ScriptLine& line = read[row + 2];
            EXPECT_EQ(written.Converts(), line.kind == ScriptLine::Kind::Encoder);
            EXPECT_EQ(written.input, line.input);
            EXPECT_EQ(written.echoedInput, line.echoedInput);
            EXPECT_EQ(written.output, line.output);
        }
    }
    const ConvertScript script = BuildConvertScript(entries, "E:\\out", "[zt]", "C:\\conv", files_.Reader());
    EXPECT_EQ(script.rows[2].echoedInput, "\\\\\\\\srv\\share\\net.avi");
    EXPECT_EQ(script.rows[1].output, "E:\\out\\[zt]a & b.avi");
    ASSERT_TRUE(script.rows[4].clash);
    EXPECT_EQ(script.rows[4].clash->clashRow, 0u);
    EXPECT_EQ(ClashingRows(script).size(), 1u);
}

TEST_F(ConvertScriptTest, LineBreaksInOptionTextsStayOnTheLine) {
    std::strcpy(g_tagVexiUserSetting.sNormAdditional, "-a\r\ndel x");
    const std::string script = Script({ClipEntry()});
    EXPECT_EQ(script.find("\r\n", script.find("mencoder.exe")), std::string::npos);
    EXPECT_EQ(script.substr(script.size() - 9), "-a  del x");
}

TEST_F(ConvertScriptTest, TwoCallsGiveTheSameBytes) {
    const std::vector<_tagVexiFileList> entries = {ClipEntry(), EntryFor("\\\\srv\\v\\x%.mpg", "x%.mpg", 0, 0)};
    EXPECT_EQ(Script(entries), Script(entries));
}

}  // namespace
