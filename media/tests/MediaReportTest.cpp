/*
 * Builds small report texts from section helpers, runs them through ParseMediaReport and compares
 * the fields of the entry that comes back. The entry is input as well as output: a play time
 * already in it decides whether the one in the report is read. Label spelling, padding, line ends
 * and the order of sections are part of what is tested, so the helpers reproduce them to the
 * character. A few tests call the number readers directly, to reach the end of a text that a whole
 * report would hide. The label search depends on the ANSI code page, which the fixture sets before
 * each test.
 */
#include "media/MediaReport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/AnsiText.h"

namespace {

// A classic report as the probe asks the library for it.
std::string Report(const std::string& generalPlayTime, const std::string& videoSection,
                   const std::string& audioSection) {
    // The general play time stands ahead of the video section, so a parser that took the first
    // PlayTime in the text would be caught. An empty section leaves just a blank line.
    return "General #0\r\n"
           "Format               : AVI\r\n"
           "PlayTime             : " + generalPlayTime + "\r\n"
           "\r\n" + videoSection + "\r\n" + audioSection + "\r\n";
}

std::string VideoSection(const std::string& codec, const std::string& playTime, const std::string& width,
                         const std::string& height) {
    // Codec comes before PlayTime because the play time is looked for from the video codec line
    // onwards. Labels are padded to 21 characters before the colon, and one blank less no longer
    // matches.
    return "Video #0\r\n"
           "Codec                : " + codec + "\r\n"
           "PlayTime             : " + playTime + "\r\n"
           "Width                : " + width + "\r\n"
           "Height               : " + height + "\r\n";
}

std::string AudioSection(const std::string& codec, const std::string& playTime) {
    return "Audio #0\r\n"
           "Codec                : " + codec + "\r\n"
           "PlayTime             : " + playTime + "\r\n";
}

_tagVexiFileList Parse(const std::string& report, int systemDuration = 0) {
    _tagVexiFileList entry;
    // Must be set before parsing: zero lets the report's play time be read, any other value used
    // here is kept as it is.
    entry.iListPlayTime = systemDuration;
    ParseMediaReport(report, entry);
    return entry;
}

class MediaReportTest : public ::testing::Test {
protected:
    // The code page outlives a test, so it is set anew each time; otherwise the double-byte page
    // chosen by the last test could leak into others.
    void SetUp() override { SetAnsiCodePage(1252); }
};

TEST_F(MediaReportTest, ReadsEveryValueOfAFullReport) {
    // The three play times differ (7500, 4980 and 5040 seconds), so the result shows which section
    // it came from.
    const _tagVexiFileList entry = Parse(Report("2h 5mn", VideoSection("XviD", "1h 23mn", "720 pixels", "576 pixels"),
                                                AudioSection("MPEG Audio", "1h 24mn")));
    EXPECT_EQ(entry.sListVideoCodec, "XviD");
    EXPECT_EQ(entry.sListAudioCodec, "MPEG Audio");
    EXPECT_EQ(entry.iListWidth, 720);
    EXPECT_EQ(entry.iListHeight, 576);
    EXPECT_EQ(entry.iListPlayTime, 3600 + 23 * 60);  // the video section's, not the general one
}

TEST_F(MediaReportTest, PlayTimeForms) {
    // Each number counts by the unit right after it, and milliseconds add nothing: "45s 120ms" is
    // 45. Huge values stop at INT_MAX, and a further unit added to that must not wrap around.
    const struct {
        const char* text;
        int seconds;
    } cases[] = {
        {"1h 23mn", 3600 + 23 * 60},
        {"23mn 45s", 23 * 60 + 45},
        {"45s 120ms", 45},
        {"500ms", 0},
        {"1h 23mn 10s", 3600 + 23 * 60 + 10},
        {"1h 2mn 5s 0ms", 3725},  // the full form the probe asks for
        {"100h", 360000},
        {"", 0},
        {"unknown", 0},
        {"5 min", 0},  // today's unit names are not the classic ones
        {"99999999999999999999h", INT_MAX},
        {"99999999999999999999s 99999999999999999999mn", INT_MAX},
    };
    for (const auto& c : cases) {
        // The general section says 9h, so 32400 in a failure means the wrong section was read.
        const _tagVexiFileList entry = Parse(Report("9h", VideoSection("AVC", c.text, "1", "1"), ""));
        EXPECT_EQ(entry.iListPlayTime, c.seconds) << c.text;
    }
}

// The second argument is the offset to start from, so "x" with 1 starts at the very end. A number
// without a complete unit counts as nothing: "3m" gives 0, "3mn" gives 180.
TEST_F(MediaReportTest, PlayTimeRuleAtTheEndOfTheText) {
    EXPECT_EQ(ReadPlayTime("12s", 0), 12);
    EXPECT_EQ(ReadPlayTime("12", 0), 0);
    EXPECT_EQ(ReadPlayTime("3m", 0), 0);
    EXPECT_EQ(ReadPlayTime("3mn", 0), 180);
    EXPECT_EQ(ReadPlayTime("x", 1), 0);
}

TEST_F(MediaReportTest, SystemDurationKeepsTheReportPlayTimeUnread) {
    const int eightyThreeMinutes = 83 * 60;
    // The report says 4990 seconds against the 4980 passed in, so overwriting the value would
    // show.
    const _tagVexiFileList entry =
        Parse(Report("2h", VideoSection("XviD", "1h 23mn 10s", "720", "576"), ""), eightyThreeMinutes);
    EXPECT_EQ(entry.iListPlayTime, eightyThreeMinutes);
}

TEST_F(MediaReportTest, PixelCountForms) {
    // Blanks between digits are skipped, so "1 280" is 1280, while any other character ends the
    // number, so "12a34" is 12.
    const struct {
        const char* text;
        int pixels;
    } cases[] = {
        {"720 pixels", 720}, {"1 280 pixels", 1280}, {"1280", 1280}, {"pixels", 0},
        {"", 0},             {"  640", 640},          {"12a34", 12},  {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        const _tagVexiFileList entry = Parse(Report("1s", VideoSection("AVC", "1s", c.text, c.text), ""));
        EXPECT_EQ(entry.iListWidth, c.pixels) << c.text;
        EXPECT_EQ(entry.iListHeight, c.pixels) << c.text;
    }
    EXPECT_EQ(ReadPixelCount("1 2", 0), 12);
    EXPECT_EQ(ReadPixelCount("7", 1), 0);
}

// The rotation as the turn it stands for, the pixel aspect in thousandths;
// reports without them (an older library) leave both unknown.
TEST_F(MediaReportTest, RotationAndPixelAspect) {
    // Turns are brought into one circle: -90 becomes 270 and 450 becomes 90. An angle near a
    // quarter turn counts as one (89.6 as 90), but 45 gives 0. The aspect is cut after three
    // decimals, not rounded: 1.0667 becomes 1066.
    const struct {
        const char* rotation;
        int turn;
        const char* pixelAspect;
        int thousandths;
    } cases[] = {
        {"90.000", 90, "1.185", 1185},  {"270.000", 270, "0.889", 889}, {"180", 180, "1", 1000},
        {"-90.000", 270, "1.0667", 1066}, {"0.000", 0, "1.000", 1000},   {"45.000", 0, "-1.5", 0},
        {"89.6", 90, ".5", 500},          {"450", 90, "", 0},              {"", 0, "x", 0},
        {"99999999999999999999", 0, "99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) {
        const std::string video = VideoSection("AVC", "1s", "720", "480") + "Rotation             : " + c.rotation +
                                  "\r\nPixelAspectRatio     : " + c.pixelAspect + "\r\n";
        const _tagVexiFileList entry = Parse(Report("1s", video, AudioSection("AAC", "1s")));
        EXPECT_EQ(entry.iListRotation, c.turn) << c.rotation;
        EXPECT_EQ(entry.iListPixelAspect, c.thousandths) << c.pixelAspect;
        // The added lines must not disturb the values before and after them.
        EXPECT_EQ(entry.iListWidth, 720);
        EXPECT_EQ(entry.sListAudioCodec, "AAC");
    }
    _tagVexiFileList entry = Parse(Report("1s", VideoSection("AVC", "1s", "720", "480"), ""));
    EXPECT_EQ(entry.iListRotation, 0);
    EXPECT_EQ(entry.iListPixelAspect, 0);
    EXPECT_EQ(ReadThousandths("  2.5 pixels", 0), 2500);
    // The reader itself keeps the sign; it is the entry that holds 0 for a negative aspect, as
    // "-1.5" above shows.
    EXPECT_EQ(ReadThousandths("-0.25", 0), -250);
}

// Without a video codec line there is no point to search from, so both times of 200 seconds are
// ignored. Width and height have no such tie and are found even in an image section.
TEST_F(MediaReportTest, AudioOnlyReportTakesNoPlayTimeButSearchesSizesEverywhere) {
    const std::string report = Report("3mn 20s", "", AudioSection("MPEG Audio", "3mn 20s")) +
                               "Image #0\r\nWidth                : 64 pixels\r\n"
                               "Height               : 48 pixels\r\n";
    const _tagVexiFileList entry = Parse(report);
    EXPECT_EQ(entry.sListVideoCodec, "");
    EXPECT_EQ(entry.sListAudioCodec, "MPEG Audio");
    EXPECT_EQ(entry.iListPlayTime, 0);
    EXPECT_EQ(entry.iListWidth, 64);
    EXPECT_EQ(entry.iListHeight, 48);
}

TEST_F(MediaReportTest, PlayTimeIsTheFirstOneAfterTheVideoCodecLine) {
    // The video section has no PlayTime, so the search runs on into the audio section and finds
    // 7s. The 2h lies before the codec line and is passed over.
    const std::string video = "Video #0\r\nCodec                : AVC\r\nWidth                : 320\r\n";
    const _tagVexiFileList entry = Parse(Report("2h", video, AudioSection("AAC", "7s 5ms")));
    EXPECT_EQ(entry.iListPlayTime, 7);
}

TEST_F(MediaReportTest, CodecValueLosesLeadingBlanksAndKeepsTrailingOnes) {
    const _tagVexiFileList entry =
        Parse(Report("1s", VideoSection("   DivX 5  ", "1s", "1", "1"), AudioSection("  AC-3 ", "1s")));
    EXPECT_EQ(entry.sListVideoCodec, "DivX 5  ");
    EXPECT_EQ(entry.sListAudioCodec, "AC-3 ");
}

TEST_F(MediaReportTest, CodecValueWithoutLineEndRunsToTheEndOfTheReport) {
    // No line end follows the value, so the end of the text has to close it. In the second report
    // even the value is absent, which gives an empty codec.
    const _tagVexiFileList entry = Parse("Video #0\r\nCodec                : H.263");
    EXPECT_EQ(entry.sListVideoCodec, "H.263");
    EXPECT_EQ(entry.iListPlayTime, 0);
    EXPECT_EQ(Parse("Audio #0\r\nCodec                :").sListAudioCodec, "");
}

TEST_F(MediaReportTest, LabelsMustMatchExactly) {
    const char* reports[] = {
        // today's default form
        "General\r\nDuration                                 : 5 s 40 ms\r\n\r\n"
        "Video\r\nFormat                                   : AVC\r\n"
        "Width                                    : 1 280 pixels\r\n",
        // letter case and padding count
        "video #0\r\ncodec                : AVC\r\nWIDTH                : 640\r\n",
        "Video #0\r\nCodec               : AVC\r\nWidth               : 640\r\n",
        // a line break without CR
        "Video #0\nCodec                : AVC\n",
        "",
    };
    for (const char* report : reports) {
        const _tagVexiFileList entry = Parse(report);
        EXPECT_EQ(entry.sListVideoCodec, "") << report;
        EXPECT_EQ(entry.sListAudioCodec, "") << report;
        EXPECT_EQ(entry.iListWidth, 0) << report;
        EXPECT_EQ(entry.iListHeight, 0) << report;
        EXPECT_EQ(entry.iListPlayTime, 0) << report;
    }
}

// A report longer than a 6 KiB working copy is searched whole, so a stream
// late in it still counts.
TEST_F(MediaReportTest, LongReportIsSearchedWhole) {
    std::string video = VideoSection("AVC", "10s", "1920", "1080");
    // The 199 added sections push the audio section more than 8000 bytes into the report.
    for (int i = 1; i < 200; ++i) video += "Video #" + std::to_string(i) + "\r\nCodec                : AVC\r\n\r\n";
    const std::string report = Report("10s", video, AudioSection("AAC", "10s"));
    // Guards the test itself: a report that fitted the working copy would prove nothing.
    ASSERT_GT(report.size(), 6143u);
    const _tagVexiFileList entry = Parse(report);
    EXPECT_EQ(entry.sListAudioCodec, "AAC");
    EXPECT_EQ(entry.iListWidth, 1920);
}

// In a double-byte code page a label never starts on the second byte of a character.
TEST_F(MediaReportTest, LabelsStartOnCharacterBoundaries) {
    SetAnsiCodePage(936);
    // In code page 936 the byte 81 leads a two-byte character and takes the "V" as its second
    // half, so no label starts there. D6 D0 below is a complete character, which leaves the "V" to
    // start the label.
    const std::string hidden = "\x81" "Video #0\r\nCodec                : AVC\r\n";
    EXPECT_EQ(Parse(hidden).sListVideoCodec, "");
    const std::string shown = "\xD6\xD0" "Video #0\r\nCodec                : AVC\r\n";
    EXPECT_EQ(Parse(shown).sListVideoCodec, "AVC");
}

}  // namespace
