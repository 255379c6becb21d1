// Which lines of a language file count, what text they give, and how long and
// broken lines are read.
#include <gtest/gtest.h>

#include "base/AnsiText.h"
#include "base/LanguageFile.h"

namespace {

LanguageTextMap ReadAll(const std::string& content) {
    LanguageTextMap texts;
    ReadLanguageTexts(content, texts);
    return texts;
}

struct LineCase {
    const char* line;
    const char* key;   // nullptr: the line does not count
    const char* text;
};

class LanguageLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LanguageLine, CountsOrNot) {
    const LineCase& c = GetParam();
    const std::optional<LanguageEntry> entry = ParseLanguageLine(c.line);
    if (c.key == nullptr) {
        EXPECT_FALSE(entry.has_value()) << c.line;
        return;
    }
    ASSERT_TRUE(entry.has_value()) << c.line;
    EXPECT_EQ(entry->key, c.key);
    EXPECT_EQ(entry->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageLine,
    ::testing::Values(
        LineCase{"#define IDC_START 1018 //Start\n", "1018", "Start"},
        LineCase{"#define IDC_START 1018 //Start", "1018", "Start"},  // last line without newline
        // Blanks inside and at the end of the text stay.
        LineCase{"#define IDC_ADD 1001 //Add files  \n", "1001", "Add files  "},
        LineCase{"#define\tIDC_ADD\t1001\t//Add\tnow\n", "1001", "Add\tnow"},
        LineCase{"  #define IDC_ADD 1001 //Add\n", "1001", "Add"},  // leading blanks
        LineCase{"#defineXYZ a 7 //x\n", "7", "x"},                 // only seven characters compared
        LineCase{"#define A 1 ///slashes\n", "1", "/slashes"},
        // The first place where word 4 occurs, even inside an earlier word.
        LineCase{"#define //x 5 //x tail\n", "5", "x 5 //x tail"},
        LineCase{"#define A 1018 //\n", nullptr, nullptr},  // "//" alone
        LineCase{"#define A 1018 // Start\n", nullptr, nullptr},  // text apart from the slashes
        LineCase{"#define A 1018\n", nullptr, nullptr},
        LineCase{"#define A\n", nullptr, nullptr},
        LineCase{"\n", nullptr, nullptr},
        LineCase{"", nullptr, nullptr},
        LineCase{"#defin A 1018 //Start\n", nullptr, nullptr},
        LineCase{"// #define A 1018 //Start\n", nullptr, nullptr},
        LineCase{"#define A 1018 /Start\n", nullptr, nullptr},
        LineCase{"#define A 1018 Start //x\n", nullptr, nullptr},  // word 4 is not the comment
        // Keys are kept as written: only plain decimal matches an id later.
        LineCase{"#define A 01018 //Start\n", "01018", "Start"},
        LineCase{"#define A 0x3FA //Start\n", "0x3FA", "Start"}));

TEST(LanguageFile, LaterLinesWinAndOddLinesAreSkipped) {
    const LanguageTextMap texts = ReadAll(
        "// header comment\r\n"
        "#define IDC_START 1018 //Begin\r\n"
        "\r\n"
        "#define IDC_START 1018 //Start\r\n"
        "#define IDC_STOP 1019 //\r\n"
        "#define IDD_MAIN 102 //Video converter");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts.at("1018"), "Start");  // "\r\n" leaves no carriage return behind
    EXPECT_EQ(texts.at("102"), "Video converter");
}

TEST(LanguageFile, LongLinesAreReadInPiecesEachALineOfItsOwn) {
    // The first piece holds 1023 characters; the rest of the line is a line of
    // its own and here happens to be a line that counts.
    const std::string head = "#define LONG 1 //";
    const std::string first = head + std::string(kLanguageLinePiece - head.size(), 'a');
    const std::string content = first + "#define TAIL 2 //tail\n#define NEXT 3 //next\n";
    const LanguageTextMap texts = ReadAll(content);
    EXPECT_EQ(texts.at("1"), std::string(kLanguageLinePiece - head.size(), 'a'));
    EXPECT_EQ(texts.at("2"), "tail");
    EXPECT_EQ(texts.at("3"), "next");

    const std::string longLine = first + "\n";
    std::size_t pos = 0;
    std::string line;
    ASSERT_TRUE(ReadLanguageLine(longLine, pos, line));
    EXPECT_EQ(line.size(), kLanguageLinePiece);
    ASSERT_TRUE(ReadLanguageLine(longLine, pos, line));  // the newline alone
    EXPECT_EQ(line, "\n");
    EXPECT_FALSE(ReadLanguageLine(longLine, pos, line));
}

TEST(LanguageFile, CarriageReturnNotBeforeNewlineStays) {
    const std::string content = "a\rb\r\nc\r";
    std::size_t pos = 0;
    std::string line;
    ASSERT_TRUE(ReadLanguageLine(content, pos, line));
    EXPECT_EQ(line, "a\rb\n");
    ASSERT_TRUE(ReadLanguageLine(content, pos, line));
    EXPECT_EQ(line, "c\r");
    EXPECT_FALSE(ReadLanguageLine(content, pos, line));
}

TEST(LanguageFile, DoubleByteTextsStayWhole) {
    SetAnsiCodePage(936);
    // "开始" in code page 936 after the slashes.
    const LanguageTextMap texts = ReadAll("#define IDC_START 1018 //\xbf\xaa\xca\xbc\n");
    EXPECT_EQ(texts.at("1018"), "\xbf\xaa\xca\xbc");
}

TEST(LanguageFile, BackslashNBecomesALineBreakOnCharacterBoundaries) {
    SetAnsiCodePage(936);
    EXPECT_EQ(ExpandLineBreaks("two\\nlines\\n"), "two\r\nlines\r\n");
    EXPECT_EQ(ExpandLineBreaks("no break"), "no break");
    // 0x81 0x5C is one double-byte character whose second byte is a backslash.
    EXPECT_EQ(ExpandLineBreaks("\x81\x5Cn"), "\x81\x5Cn");
    SetAnsiCodePage(1252);
    EXPECT_EQ(ExpandLineBreaks("\x81\x5Cn"), "\x81\r\n");
}

}  // namespace
