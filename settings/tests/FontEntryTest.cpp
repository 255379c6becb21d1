#include <gtest/gtest.h>

#include "base/AnsiText.h"
#include "settings/FontEntry.h"

namespace {

class FontEntryTest : public ::testing::Test {
protected:
    void SetUp() override { SetAnsiCodePage(936); }
    void TearDown() override { SetAnsiCodePage(1252); }
};

TEST_F(FontEntryTest, RegistrationsBecomeEntries) {
    struct Case { const char* name; const char* file; const char* entry; };
    const Case cases[] = {
        {"Arial (TrueType)", "ARIAL.TTF", "Arial [arial.ttf]"},
        {"Tahoma (TrueType)", "Tahoma.TTF", "Tahoma [tahoma.ttf]"},
        {"Bar", "bar.ttc", "Bar [bar.ttc]"},
        {"Spaced (TrueType)", "x.ttf", "Spaced [x.ttf]"},
        {"(TrueType)", "y.ttf", "[y.ttf]"},   // empty name part: no blank in front
        {"", "z.ttc", "[z.ttc]"},
        {"NoDot", "ttfont", "NoDot [ttfont]"},  // without '.', the first three characters count
        {"Last dot", "a.b.TTC", "Last dot [a.b.ttc]"},
    };
    for (const Case& c : cases) {
        std::string entry;
        ASSERT_TRUE(MakeFontEntry(c.name, c.file, entry)) << c.file;
        EXPECT_EQ(entry, c.entry);
    }
}

TEST_F(FontEntryTest, OtherRegistrationsAreNotOffered) {
    const char* files[] = {"C:\\Fonts\\foo.ttf", "serife.fon", "cour.otf", "short.tt", "", "x.", "noext"};
    for (const char* file : files) {
        std::string entry = "untouched";
        EXPECT_FALSE(MakeFontEntry("Foo Regular (TrueType)", file, entry)) << file;
        EXPECT_EQ(entry, "untouched");
    }
}

TEST_F(FontEntryTest, LowerCasingKeepsDoubleByteCharactersWhole) {
    // 0xB0 0x41 is one character in code page 936: its second byte is no 'A'.
    std::string entry;
    ASSERT_TRUE(MakeFontEntry("Name", "\xB0\x41X.TTF", entry));
    EXPECT_EQ(entry, "Name [\xB0\x41x.ttf]");
}

TEST_F(FontEntryTest, BoxTextBecomesAPath) {
    struct Case { const char* text; const char* path; };
    const Case cases[] = {
        {"Arial [arial.ttf]", "C:\\WINDOWS\\Fonts\\arial.ttf"},
        {"C:\\WINDOWS\\Fonts\\SIMSUN.TTC", "C:\\WINDOWS\\Fonts\\SIMSUN.TTC"},
        {"D:\\MyFonts\\x.ttf", "D:\\MyFonts\\x.ttf"},
        {"x]", "x]"},
        {"A [b] [c.ttf]", "C:\\WINDOWS\\Fonts\\c.ttf"},
        {"]x[", "C:\\WINDOWS\\Fonts\\"},  // nothing after the last '[' to drop
        {"", ""},
        // The second byte of a double-byte character is neither '[' nor ']'.
        {"\xB0\x5B\xB0\x5D", "\xB0\x5B\xB0\x5D"},
    };
    for (const Case& c : cases) EXPECT_EQ(FontPathFromBoxText(c.text), c.path) << c.text;
}

TEST_F(FontEntryTest, StoredPathsStayWithinTheField) {
    EXPECT_EQ(FontPathFromBoxText(std::string(400, 'p')).size(), 259u);
    EXPECT_EQ(FontPathFromBoxText("[" + std::string(300, 'f') + "]").size(), 259u);
    // A double-byte character across the limit is left out whole.
    const std::string cut = FontPathFromBoxText(std::string(258, 'p') + "\xB0\xA1");
    EXPECT_EQ(cut, std::string(258, 'p'));
}

}  // namespace
