#include <gtest/gtest.h>

#include "base/AnsiText.h"
#include "base/TextTemplate.h"

namespace {

struct TemplateCase {
    const char* pattern;
    std::vector<std::string> values;
    const char* expected;
};

class TextTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TextTemplate, FillsEachNumberedBlankOnce) {
    const TemplateCase& c = GetParam();
    EXPECT_EQ(FillTextTemplate(c.pattern, c.values), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextTemplate,
    ::testing::Values(
        TemplateCase{"%1 converted, %2 failed", {"14", "2"}, "14 converted, 2 failed"},
        TemplateCase{"%2 failed of %1", {"16", "2"}, "2 failed of 16"},  // the language's own order
        TemplateCase{"Failed: %1", {"100%2 %1.avi"}, "Failed: 100%2 %1.avi"},  // values are never filled again
        TemplateCase{"%3 left", {"1"}, " left"},                             // a number without a value
        TemplateCase{"100% done, 50%", {"x"}, "100% done, 50%"},             // a percent sign alone stays
        TemplateCase{"%1%1", {"ab"}, "abab"},
        TemplateCase{"", {"x"}, ""}));

TEST(TextTemplateCodePage, ALeadByteBeforeAPercentSignKeepsItsCharacter) {
    SetAnsiCodePage(936);
    // 0x81 0x25 is no character of GBK, but a lead byte never splits from what follows it.
    EXPECT_EQ(FillTextTemplate("\x81%1 %1", {"v"}), "\x81%1 v");
    SetAnsiCodePage(1252);
    EXPECT_EQ(FillTextTemplate("\x81%1 %1", {"v"}), "\x81v v");
}

TEST(TextTemplateWide, FillsLikeTheAnsiOneAndKeepsNamesBeyondTheCodePage) {
    EXPECT_EQ(FillTextTemplate(std::wstring(L"%2 failed of %1: %3"), {L"16", L"2", L"\xD55C \xD83D\xDE00 100%1.avi"}),
              L"2 failed of 16: \xD55C \xD83D\xDE00 100%1.avi");
    EXPECT_EQ(FillTextTemplate(std::wstring(L"100% done, %3 left"), {L"x"}), L"100% done,  left");
}

}  // namespace
