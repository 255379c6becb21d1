/*
 * Checks how wide file names are fitted to a code page: unheld characters replaced, unheld path
 * components swapped for short names, and name and stem cut from a path. What a code page holds is
 * passed in as a function on one character, so the two fixed rules here make the results
 * independent of the system's own code page. Each test runs a table of cases.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/CodePageNames.h"

namespace {

// Stand-ins for two code pages: one that holds ASCII and the CJK ideographs
// (as 936 does, without its few Latin letters), one that holds Latin-1 (as 1252).
bool HoldsLikeChinese(const std::wstring& character) {
    // An empty string yields the terminating zero here and is then refused by the size test. A
    // surrogate pair has two units where wchar_t is 16 bits wide, so it is refused as well.
    const wchar_t c = character[0];
    return character.size() == 1 && (c < 0x80 || (c >= 0x4E00 && c <= 0x9FFF));
}
// Unlike the rule above, this one refuses control characters below 0x20 and 0x7F.
bool HoldsLikeWestern(const std::wstring& character) {
    return character.size() == 1 && character[0] >= 0x20 && character[0] <= 0xFF && character[0] != 0x7F;
}

// Replacement goes by character, not by unit: three Korean syllables, a blank and two more give
// "___ __", and a surrogate pair gives one underscore. Half a pair counts as a character of its
// own and is replaced too, without swallowing the letter behind it.
TEST(CodePageNames, EachCharacterTheCodePageCannotHoldBecomesOneUnderscore) {
    const struct {
        const char* what;
        const wchar_t* name;
        bool chinese;
        const wchar_t* expected;
    } cases[] = {
        {"held whole", L"plain clip.avi", true, L"plain clip.avi"},
        {"Korean", L"\xD55C\xAD6D\xC5B4 \xC601\xC0C1.mp4", true, L"___ __.mp4"},
        {"Chinese kept in its own code page", L"\x4E2D\x6587.avi", true, L"\x4E2D\x6587.avi"},
        {"Chinese beyond Latin-1", L"\x4E2D\x6587\x89C6\x9891.avi", false, L"____.avi"},
        {"Latin letters beyond 936", L"\x00C6r\x00F8 \x0150.mkv", true, L"_r_ _.mkv"},
        {"Latin letters, one beyond Latin-1", L"\x00C6r\x00F8 \x0150.mkv", false, L"\x00C6r\x00F8 _.mkv"},
        // An emoji is a surrogate pair: one character, one underscore.
        {"emoji", L"clip \xD83D\xDE00.avi", true, L"clip _.avi"},
        {"two emoji", L"\xD83C\xDF89\xD83D\xDE00.avi", false, L"__.avi"},
        {"emoji and Korean", L"\xD83D\xDE00\xD55C.avi", true, L"__.avi"},
        {"high surrogate alone at the end", L"a\xD83D", true, L"a_"},
        {"high surrogate alone before a letter", L"\xD83D" L"b.avi", true, L"_b.avi"},
        {"low surrogate alone", L"\xDE00" L"b.avi", true, L"_b.avi"},
        {"empty", L"", true, L""},
    };
    for (const auto& c : cases) {
        const HoldsCharacter holds = c.chinese ? HoldsCharacter(HoldsLikeChinese) : HoldsCharacter(HoldsLikeWestern);
        EXPECT_EQ(ReplaceUnheldCharacters(c.name, holds), c.expected) << c.what;
        // Both rules hold the underscore, so a name comes back unchanged exactly when nothing in
        // it had to be replaced. HoldsAll must say the same, also for the empty name.
        EXPECT_EQ(HoldsAll(c.name, holds), std::wstring(c.name) == c.expected) << c.what;
    }
}

// Long and short path are matched component by component. In "a folder" only the Korean component
// takes its short form "__~ABC", while "clip one.avi" keeps its long name although a short one is
// given. The separators come from the long path, so slashes stay slashes.
TEST(CodePageNames, OnlyTheComponentsTheCodePageCannotHoldGoByTheirShortNames) {
    const struct {
        const char* what;
        const wchar_t* longPath;
        // Given by hand, so no file has to exist and volumes without short names can be covered.
        const wchar_t* shortPath;
        const wchar_t* expected;
    } cases[] = {
        {"held whole", L"Z:\\my videos\\clip one.avi", L"Z:\\MYVIDE~1\\CLIPON~1.AVI", L"Z:\\my videos\\clip one.avi"},
        {"the name", L"Z:\\my videos\\\xD55C\xAD6D.mp4", L"Z:\\MYVIDE~1\\__~DUD.MP4", L"Z:\\my videos\\__~DUD.MP4"},
        {"a folder", L"Z:\\\xD55C\xAD6D\\clip one.avi", L"Z:\\__~ABC\\CLIPON~1.AVI", L"Z:\\__~ABC\\clip one.avi"},
        {"folder and name", L"Z:\\\xD55C\\\xD83D\xDE00.avi", L"Z:\\_~ABC\\_~DEF.AVI", L"Z:\\_~ABC\\_~DEF.AVI"},
        {"its own separators", L"Z:/v/\xD55C.avi", L"Z:\\V\\_~ABC.AVI", L"Z:/v/_~ABC.AVI"},
        {"network share", L"\\\\srv\\share\\\xD55C.avi", L"\\\\srv\\share\\_~ABC.AVI", L"\\\\srv\\share\\_~ABC.AVI"},
        // A short path that does not line up with the long one is taken whole.
        {"other components", L"Z:\\v\\\xD55C.avi", L"Z:\\_~ABC.AVI", L"Z:\\_~ABC.AVI"},
        {"no short path", L"Z:\\v\\\xD55C.avi", L"", L""},
        // A volume without short names gives the long names back; the caller refuses them.
        {"no short names", L"Z:\\v\\\xD55C.avi", L"Z:\\v\\\xD55C.avi", L"Z:\\v\\\xD55C.avi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortenUnheldComponents(c.longPath, c.shortPath, HoldsLikeChinese), c.expected) << c.what;
    }
}

// Either separator ends the folder, and only a full stop behind the last one starts an extension:
// "c.d.ts" loses just ".ts", and the stop in the folder "v.d" is left alone. A path that ends in a
// separator has an empty name and is its own stem.
TEST(CodePageNames, NameAndStemOfAWidePath) {
    const struct {
        const wchar_t* path;
        const wchar_t* name;
        const wchar_t* stem;
    } cases[] = {
        {L"Z:\\v\\\xD55C.avi", L"\xD55C.avi", L"Z:\\v\\\xD55C"},
        {L"Z:\\v/a\\b/c.d.ts", L"c.d.ts", L"Z:\\v/a\\b/c.d"},
        {L"Z:\\v.d\\clip", L"clip", L"Z:\\v.d\\clip"},
        {L"clip.avi", L"clip.avi", L"clip"},
        {L"Z:\\v\\", L"", L"Z:\\v\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WideFileNameOf(c.path), c.name);
        EXPECT_EQ(WideWithoutExtension(c.path), c.stem);
    }
}

}  // namespace
