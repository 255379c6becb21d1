#include <gtest/gtest.h>

#include <string>

#include "base/AnsiText.h"
#include "media/FileListText.h"
#include "media/PathParts.h"

namespace {

TEST(PathParts, SplitsLikeThePlatform) {
    SetAnsiCodePage(1252);
    const struct {
        const char* path;
        PathParts parts;
    } cases[] = {
        {"D:\\v\\film.avi", {"D:", "\\v\\", "film", ".avi"}},
        {"D:\\v\\my.film.avi", {"D:", "\\v\\", "my.film", ".avi"}},
        {"D:\\v\\clip", {"D:", "\\v\\", "clip", ""}},
        {"D:\\v.d\\clip", {"D:", "\\v.d\\", "clip", ""}},
        {"D:/v/a\\b/c.ts", {"D:", "/v/a\\b/", "c", ".ts"}},
        {"\\\\server\\share\\c.mkv", {"", "\\\\server\\share\\", "c", ".mkv"}},
        {"film.avi", {"", "", "film", ".avi"}},
        {"D:film.avi", {"D:", "", "film", ".avi"}},
        {"D:\\v\\.avi", {"D:", "\\v\\", "", ".avi"}},
        {"", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.drive, c.parts.drive) << c.path;
        EXPECT_EQ(parts.folder, c.parts.folder) << c.path;
        EXPECT_EQ(parts.baseName, c.parts.baseName) << c.path;
        EXPECT_EQ(parts.extension, c.parts.extension) << c.path;
    }
}

// In code page 936 "\x95\x5C" is one character whose second byte is a backslash.
TEST(PathParts, SecondByteIsNoSeparator) {
    SetAnsiCodePage(936);
    const PathParts parts = SplitPath("D:\\\x95\x5C\\\x95\x5C" "a");
    EXPECT_EQ(parts.folder, "\\\x95\x5C\\");
    EXPECT_EQ(parts.baseName, "\x95\x5C" "a");
    SetAnsiCodePage(1252);
    EXPECT_EQ(SplitPath("D:\\\x95\x5C" "a.b").folder, "\\\x95\\");
}

TEST(FileListText, CellsShowEmptyForUnknownNumbers) {
    _tagVexiFileList entry;
    entry.sListFileName = "film.avi";
    entry.sListVideoCodec = "AVC";
    entry.sListAudioCodec = "AAC";
    entry.iListWidth = 1280;
    entry.iListHeight = 720;
    entry.iListPlayTime = 3725;
    const char* filled[] = {"film.avi", "1280", "720", "AVC", "AAC", "01:02:05"};
    for (int column = 0; column < kFileListColumnCount; ++column) {
        EXPECT_EQ(FileListCellText(entry, column), filled[column]) << column;
    }
    const _tagVexiFileList unknown;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        EXPECT_EQ(FileListCellText(unknown, column), "") << column;
    }
}

TEST(FileListText, PlayTimeText) {
    EXPECT_EQ(FormatPlayTime(3600 + 2 * 60 + 5), "01:02:05");
    EXPECT_EQ(FormatPlayTime(100 * 3600), "100:00:00");
    EXPECT_EQ(FormatPlayTime(59), "00:00:59");
    EXPECT_EQ(FormatPlayTime(0), "");
    EXPECT_EQ(FormatPlayTime(-5), "");
    EXPECT_EQ(FormatPlayTime(2147483647), "596523:14:07");
}

TEST(FileListText, FilterHoldsOneNamedFilterWithThePatterns) {
    const std::string filter = BuildVideoFileFilter("Video|files");
    const std::string expected = std::string("Video|files \0", 13) +
                                 "*.mpeg;*.mpg;*.dat;*.mpe;*.mpv2;*.mp2v;*.m1v;*.m2v;*.mp4;*.k3g;*.mod;*.vob;*.trp;"
                                 "*.tp;*.ts;*.avi;*.divx;*.asx;*.wmx;*.wvx;*.asf;*.wm;*.wmv;*.wmd;*.rm;*.rmvb;"
                                 "*.ram;*.mov;*.ivf;*.ogm;*.mkv;*.vp6;*.xvd" +
                                 std::string("\0\0", 2);
    EXPECT_EQ(filter, expected);
}

}  // namespace
