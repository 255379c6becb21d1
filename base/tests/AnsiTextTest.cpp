/*
 * Checks searching, replacing and upper-casing of ANSI text under four double-byte code pages and
 * under 1252. The code page is shared state set through SetAnsiCodePage, so each test sets its own
 * before it calls the functions, and the tests that choose a double-byte page put 1252 back
 * afterwards.
 */
#include <gtest/gtest.h>

#include "base/AnsiText.h"

namespace {

// Double-byte characters whose second byte is 0x5C (a backslash in ASCII),
// one per double-byte code page.
struct DbcsCase {
    unsigned codePage;
    const char* character;  // two bytes, the second 0x5C
};
const DbcsCase kDbcsCases[] = {
    {936, "\xD5\x5C"},  // GBK
    {932, "\x95\x5C"},  // Shift-JIS: 表
    {949, "\x81\x5C"},  // UHC
    {950, "\xA5\x5C"},  // Big5: 功
};

class AnsiText : public ::testing::TestWithParam<DbcsCase> {
protected:
    void SetUp() override { SetAnsiCodePage(GetParam().codePage); }
    // Runs after a failed assertion too, so a double-byte page does not leak into the next test.
    void TearDown() override { SetAnsiCodePage(1252); }
};

TEST_P(AnsiText, SecondByteIsNeverABackslash) {
    const std::string ch = GetParam().character;
    const std::string path = "D:\\v" + ch + "\\a" + ch + ".avi";
    // The sum is 6: "D:\v" fills 0 to 3, the character 4 and 5, and the separator follows.
    EXPECT_EQ(FindLastChar(path, '\\'), 4u + ch.size() - 2 + 2);  // the real separator
    EXPECT_EQ(FindLastChar("x" + ch, '\\'), std::string::npos);
    EXPECT_FALSE(EndsWithChar("D:\\" + ch, '\\'));
    EXPECT_TRUE(EndsWithChar("D:\\" + ch + "\\", '\\'));
    // A search by bytes would already match at 1, where the second byte and the first real
    // backslash look like a pair.
    EXPECT_EQ(FindText(ch + "\\\\", "\\\\"), 2u);

    std::string doubled = "\\\\srv\\" + ch + "\\a.avi";
    // Only the leading pair counts. The character's second byte and the backslash behind it must
    // not be doubled.
    EXPECT_EQ(ReplaceAll(doubled, "\\\\", "\\\\\\\\"), 1);
    EXPECT_EQ(doubled, "\\\\\\\\srv\\" + ch + "\\a.avi");

    std::string text = ch + "\\" + ch;  // the second byte followed by a real backslash
    EXPECT_EQ(ReplaceAll(text, "\\\\", "X"), 0);
    EXPECT_EQ(text, ch + "\\" + ch);
}

TEST_P(AnsiText, UpperCaseLeavesDoubleByteCharactersWhole) {
    // The second byte 0x61 is "a" in ASCII; upper-casing it by itself would make a different
    // character.
    const std::string trailLetter = GetParam().codePage == 932 ? "\x88\x61" : "\x81\x61";
    EXPECT_EQ(ToUpperAnsi("mencoder.exe" + trailLetter), "MENCODER.EXE" + trailLetter);
    EXPECT_TRUE(EqualsIgnoreCaseAnsi("MEncoder.EXE", "mencoder.exe"));
}

INSTANTIATE_TEST_SUITE_P(DoubleBytePages, AnsiText, ::testing::ValuesIn(kDbcsCases),
                         [](const auto& info) { return "cp" + std::to_string(info.param.codePage); });

// In "aaa" the match at 0 uses up two letters and the search goes on at 2, which leaves "ba" and a
// count of 1. An empty search text replaces nothing.
TEST(ReplaceAll, ReplacesEveryOccurrenceLeftToRightWithoutOverlap) {
    struct Case { const char* text; const char* oldText; const char* newText; const char* result; int count; };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba", 1},
        {"$A$ x $A$", "$A$", "1", "1 x 1", 2},
        {"abc", "", "x", "abc", 0},
        {"abc", "d", "x", "abc", 0},
        {"ab", "ab", "abab", "abab", 1},              // inserted text is not searched again
        {"x -vf-add rotate=$R$", " -vf-add rotate=$R$", "", "x", 1},
        {"a%b%", "%", "%%", "a%%b%%", 2},
        {"", "a", "b", "", 0},
    };
    SetAnsiCodePage(1252);
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.oldText, c.newText), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

// 0xD5 starts a double-byte character in 936 but is a whole letter in 1252, so both backslashes
// behind it are real.
TEST(ReplaceAll, SingleByteCodePageTreatsHighBytesAsCharacters) {
    SetAnsiCodePage(1252);
    std::string text = "\xD5\\\\";
    EXPECT_EQ(ReplaceAll(text, "\\\\", "/"), 1);
    EXPECT_EQ(text, "\xD5/");
}

TEST(CharLength, LeadByteAtTheEndStandsAlone) {
    SetAnsiCodePage(936);
    EXPECT_EQ(CharLength("a\xD5", 1), 1u);
    // The explicit length 2 keeps the zero byte in the string. A zero byte does not complete a
    // double-byte character, so the lead byte counts as one.
    EXPECT_EQ(CharLength(std::string("\xD5\0", 2), 0), 1u);
    EXPECT_EQ(FindLastChar("\xD5", '\\'), std::string::npos);
    SetAnsiCodePage(1252);
}

}  // namespace
