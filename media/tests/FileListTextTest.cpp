/*
 * Checks the texts of the file list's cells, the play time format and the filter string of the
 * open-file dialog. A filled entry and a default one go through the same loop over the columns, so
 * a zero number must give an empty cell, not "0".
 */
#include <gtest/gtest.h>

#include <string>

#include "base/AnsiText.h"
#include "media/FileListText.h"

namespace {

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
    // The hours grow past two digits: 596523 h are 2147482800 s, and the 847 s left are 14 min 7
    // s.
    EXPECT_EQ(FormatPlayTime(2147483647), "596523:14:07");
}

TEST(FileListText, FilterHoldsOneNamedFilterWithThePatterns) {
    const std::string filter = BuildVideoFileFilter("Video|files");
    // The length 13 keeps the null character that ends the filter's name; the "|" in the name
    // stays a plain character.
    const std::string expected = std::string("Video|files \0", 13) +
                                 "*.mpeg;*.mpg;*.dat;*.mpe;*.mpv2;*.mp2v;*.m1v;*.m2v;*.mp4;*.k3g;*.mod;*.vob;*.trp;"
                                 "*.tp;*.ts;*.avi;*.divx;*.asx;*.wmx;*.wvx;*.asf;*.wm;*.wmv;*.wmd;*.rm;*.rmvb;"
                                 "*.ram;*.mov;*.ivf;*.ogm;*.mkv;*.vp6;*.xvd" +
                                 std::string("\0\0", 2);
    EXPECT_EQ(filter, expected);
}

}  // namespace
