/*
 * Pins down the command templates as fixed text: which template a codec index selects, that no
 * placeholder is part of another, and how a line is assembled and then filled in or cut by plain
 * text replacement.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/AnsiText.h"
#include "engine/CommandTemplates.h"

namespace {

TEST(CommandTemplates, CodecIndexesMapToTheirTemplates) {
    EXPECT_STREQ(VideoCodecTemplate(1), "-ovc xvid -xvidencopts bitrate=$VID_BITRATE$");
    EXPECT_NE(std::strstr(VideoCodecTemplate(2), "-ffourcc MP43"), nullptr);
    EXPECT_NE(std::strstr(VideoCodecTemplate(6), "-ffourcc DIV3"), nullptr);
    // An index without a template yields a null pointer, not an empty text, so callers must test
    // for it before use.
    EXPECT_EQ(VideoCodecTemplate(7), nullptr);
    EXPECT_EQ(VideoCodecTemplate(-1), nullptr);
}

// Filling works by text search, so a placeholder contained in a longer one would be replaced
// inside it and leave a broken remainder.
TEST(CommandTemplates, NoPlaceholderStandsInsideAnother) {
    const char* all[] = {
        placeholder::kPathVideo, placeholder::kPathOut, placeholder::kPathSub, placeholder::kPathFont,
        placeholder::kPathCodePage, placeholder::kVidBitrate, placeholder::kVidFps, placeholder::kVidScaleW,
        placeholder::kVidScaleH, placeholder::kVidW, placeholder::kVidH, placeholder::kVidCropW,
        placeholder::kVidCropH, placeholder::kVidRotate, placeholder::kAudSrate, placeholder::kAudBitrate,
        placeholder::kAudVbr, placeholder::kAudVol, placeholder::kAudMode, placeholder::kAudAlgorithm,
        placeholder::kSubPos, placeholder::kSubSize, placeholder::kSubOutline, placeholder::kSubBlur,
    };
    for (const char* a : all) {
        for (const char* b : all) {
            // Compares addresses, so an entry is not checked against itself; the two loops try
            // each pair both ways round.
            if (a != b) EXPECT_EQ(std::strstr(b, a), nullptr) << a << " inside " << b;
        }
    }
}

TEST(CommandTemplates, AppendAndFill) {
    std::string line;
    AppendText(line, g_sCmdHead);
    AppendTemplate(line, g_sCmdFps);
    AppendTemplate(line, g_sCmdRotate);
    EXPECT_EQ(ReplaceAll(line, placeholder::kVidFps, FormatFrameRate(25)), 1);
    EXPECT_EQ(line, "-noodml \"$PATH_VIDEO$\" -o \"$PATH_OUT$\" -ofps 25.000 -vf-add rotate=$VID_ROTATE$");
    // Removal matches the template's whole text, so it must come before $VID_ROTATE$ is filled.
    EXPECT_EQ(ReplaceAll(line, g_sCmdRotate, ""), 1);
    EXPECT_EQ(line.back(), ' ');  // the blank in front of a removed template stays
    EXPECT_EQ(FormatFrameRate(18), "18.000");
    EXPECT_EQ(FormatInt(-2), "-2");
}

}  // namespace
