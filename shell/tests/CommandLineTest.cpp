// The command line as Explorer and a console give it: split as the C runtime
// splits it, options told from paths, and the block a second copy of the
// program hands its arguments over in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

using Arguments = std::vector<std::wstring>;

TEST(CommandLine, SplitsAsTheRuntimeDoes) {
    const struct {
        const wchar_t* line;
        Arguments arguments;
    } cases[] = {
        {L"VexiVideo.exe", {}},
        {L"\"C:\\Program Files\\Vexi\\VexiVideo.exe\"", {}},
        {L"\"C:\\Program Files\\Vexi\\VexiVideo.exe\"   ", {}},
        // "Send to" with three files: each path quoted.
        {L"\"C:\\Vexi Video\\VexiVideo.exe\" \"D:\\My Videos\\a.avi\" \"D:\\My Videos\\b c.mkv\" D:\\v\\d.mp4",
         {L"D:\\My Videos\\a.avi", L"D:\\My Videos\\b c.mkv", L"D:\\v\\d.mp4"}},
        // The program's own name knows no escapes: a backslash before its closing quote stays.
        {L"\"C:\\odd\\\" a.avi", {L"a.avi"}},
        {L"prog\ta.avi\t\tb.avi", {L"a.avi", L"b.avi"}},
        {L"prog \"D:\\folder\\\\\"", {L"D:\\folder\\"}},                 // 2n backslashes and a quote: n, and the quote groups
        {L"prog \"a\\\"b\"", {L"a\"b"}},                                  // 2n+1: n and a quote
        {L"prog a\\\\\\b", {L"a\\\\\\b"}},                                // backslashes before no quote stand
        {L"prog \"\"", {L""}},                                           // an empty argument
        {L"prog \"a \"\"quoted\"\" word\"", {L"a \"quoted\" word"}},      // two quotes inside a group stand for one
        {L"prog ab\"c d\"e f", {L"abc de", L"f"}},                        // a group inside a word
        {L"prog \"unclosed group", {L"unclosed group"}},
        {L"prog -x /y D:\\z.avi", {L"-x", L"/y", L"D:\\z.avi"}},
        {L"prog \"D:\\\x4E2D\x6587\\\xD55C.avi\"", {L"D:\\\x4E2D\x6587\\\xD55C.avi"}},
        {L"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.arguments) << c.line;
}

TEST(CommandLine, OptionsAreNoPaths) {
    const struct {
        const wchar_t* argument;
        bool option;
    } cases[] = {
        {L"-x", true},          {L"--help", true},    {L"/s", true},           {L"/", true},
        {L"D:\\a.avi", false},  {L"a.avi", false},    {L"\\\\srv\\a", false},  {L"", false},
        {L"a-b.avi", false},    {L"..\\a.avi", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsOptionArgument(c.argument), c.option) << c.argument;
}

TEST(CommandLine, TheHandedBlockCarriesTheArgumentsExactly) {
    const std::vector<Arguments> lists = {
        {L"D:\\a.avi"},
        {L"D:\\My Videos\\a.avi", L"-x", L"D:\\\x4E2D.mkv", std::wstring(32767, L'x')},
    };
    for (const Arguments& arguments : lists) {
        Arguments read{L"stale"};
        ASSERT_TRUE(SplitArgumentBlock(JoinArgumentBlock(arguments), read));
        EXPECT_EQ(read, arguments);
    }
}

TEST(CommandLine, AnyOtherBlockIsRefused) {
    const std::wstring blocks[] = {
        std::wstring(),
        std::wstring(L"no final nul"),
        std::wstring(L"a\0\0b\0", 5),          // an empty argument
        std::wstring(1, L'\0'),
        std::wstring(32768, L'x') + L'\0',     // longer than a path can be
    };
    for (const std::wstring& block : blocks) {
        Arguments read{L"stale"};
        EXPECT_FALSE(SplitArgumentBlock(block, read)) << block.size();
        EXPECT_TRUE(read.empty());
    }
}

}  // namespace
