/*
 * Compares the text that BuildEncoderCommand appends to a command line with expected text, either
 * for the whole line or for the part a setting governs. The fixture puts the global settings back
 * to their built-in values and supplies subtitle files held in memory. A test then changes some
 * globals or the list entry, builds a line and searches or compares it. The helpers for the output
 * path, subtitle path and code page option are also called directly, so a failure there can be
 * told from a failure in joining the line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/EncoderCommand.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/tests/GoldenScript.h"

namespace {

// Must match the start of the golden script's last line byte for byte, blank included, because its
// length decides where the arguments begin.
constexpr char kExamplePrefix[] = "\"C:\\conv\\mencoder.exe\" ";

// The worked example's encoder arguments: its script's last line (which no
// rewrite of the script changes) after the quoted encoder path.
std::string ExampleArguments() {
    // The script has to end without a line break. After a final "\r\n" the start position would
    // lie beyond the end of the text, and substr would throw.
    const std::string script = GoldenScript("worked-example.bat");
    // The 2 skips the "\r\n" itself, then the 23 characters of the prefix are skipped: 20 of path,
    // two quotes and the blank.
    return script.substr(script.rfind("\r\n") + 2 + std::strlen(kExamplePrefix));
}

// GoogleTest makes a new fixture object for each test, so files_ starts empty and recorded reads
// don't carry over between tests. The settings are globals and do carry over, which is why the
// base class resets them.
class EncoderCommandTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The file starts with the UTF-8 byte order mark, so lines built from the clip entry carry
        // -utf8 unless a test replaces the content. The literal is split because "\xBF1" would be
        // read as one hex escape.
        files_.contents["D:\\v\\clip.srt"] = "\xEF\xBB\xBF" "1\r\n";
    }

    // The default folder and mark are those of the worked example. The line starts empty, so the
    // result holds the arguments without an encoder path.
    std::string Build(const _tagVexiFileList& entry, const std::string& folder = "E:\\out\\",
                      const std::string& mark = "[zt]") {
        std::string line;
        BuildEncoderCommand(line, entry, folder, mark, files_.Reader());
        return line;
    }
};

TEST_F(EncoderCommandTest, WorkedExample) {
    std::string line = kExamplePrefix;
    // The line already holds the encoder path here, which shows that the arguments are appended
    // and the earlier text is kept.
    BuildEncoderCommand(line, ClipEntry(), "E:\\out\\", "[zt]", files_.Reader());
    EXPECT_EQ(line, kExamplePrefix + ExampleArguments());
    // Comparing the whole list also proves that the subtitle file is read exactly once.
    EXPECT_EQ(files_.readPaths, std::vector<std::string>{"D:\\v\\clip.srt"});
}

// Settings and templates are shared by all calls, so a call that altered them while filling in
// values would make the second line differ.
TEST_F(EncoderCommandTest, SameInputsGiveTheSameLine) {
    EXPECT_EQ(Build(ClipEntry()), Build(ClipEntry()));
}

TEST_F(EncoderCommandTest, WholeLines) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they change the
        // settings they are handed.
        void (*change)(tagVexiUserSetting&);
        const char* expected;
    };
    // Rebuilding the index gives the same line as copying both streams, although that row leaves
    // iNormCopyAudio alone. Copying the video drops the frame rate, filter and subtitle options.
    // The AC3 and extended audio rows lose -af volnorm without iAudioNormVol being changed.
    const Case cases[] = {
        {"RebuildIndex", [](tagVexiUserSetting& s) { s.iNormRebuildIndex = 1; s.iNormCopyVideo = 1; },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -oac copy -af volnorm "
         "-xvidencopts max_bframes=0:nogmc:noqpel"},
        {"CopyVideo", [](tagVexiUserSetting& s) { s.iNormCopyVideo = 1; },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -srate 44100 "
         "-oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 "
         "-lameopts padding=3 -af volnorm -xvidencopts max_bframes=0:nogmc:noqpel"},
        {"CopyBoth", [](tagVexiUserSetting& s) { s.iNormCopyVideo = 1; s.iNormCopyAudio = 1; },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -oac copy -af volnorm "
         "-xvidencopts max_bframes=0:nogmc:noqpel"},
        {"Ac3WithoutVolumeNormalisation",
         [](tagVexiUserSetting& s) { s.iNormCopyVideo = 1; s.iAudioFilter = 1; s.sNormAdditional[0] = '\0'; },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -srate 44100 "
         "-oac lavc -lavcopts acodec=ac3:abitrate=128 -channels 2 "},
        {"ExtendedAudioIsMp3WithoutNormalisation",
         [](tagVexiUserSetting& s) { s.iNormCopyVideo = 1; s.iAudioFilter = 2; s.sNormAdditional[0] = '\0'; },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -srate 44100 "
         "-oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 "
         "-lameopts padding=3 "},
        {"OtherValues",
         [](tagVexiUserSetting& s) {
             // Some settings are written as they are, such as bitrate 500 or volume 11. Others are
             // indexes into lists: sample 5 gives 48000, audio bitrate 2 gives 256 and font size 3
             // gives a text scale of 6. Rotation 0 leaves out the rotate filter.
             s.iVideoFilter = 6; s.iVideoFrame = 25; s.iVideoBitrate = 500; s.iVideoRotate = 0;
             s.iAudioSample = 5; s.iAudioBitrate = 2; s.iAudioVolume = 11; s.iAudioOutMode = 3;
             s.iAudioEncGrade = 9; s.iAudioVBR = 4; s.iAudioNormVol = 0; s.iSubFontSize = 3;
             s.iSubPos = 90; s.iSubBlur = 8; s.iSubOutlineWidth = 0;
         },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ofps 25.000 -vf-add scale=320:-2 "
         "-vf-add expand=320:240:::1 -ovc lavc -lavcopts vcodec=msmpeg4 -lavcopts vbitrate=500 -ffourcc DIV3 "
         "-srate 48000 -oac mp3lame -lameopts vbr=4 -lameopts br=256 -lameopts vol=11 -lameopts mode=3 "
         "-lameopts aq=9 -lameopts padding=3 -subpos 90 -subfont-text-scale 6 -subfont-outline 0 "
         "-subfont-blur 8 -utf8 -font \"C:\\WINDOWS\\Fonts\\SIMSUN.TTC\" -sub \"D:\\v\\clip.srt\" "
         "-xvidencopts max_bframes=0:nogmc:noqpel"},
        // Indexes outside their lists (hand-edited files) read the built-in default entry.
        {"IndexesOutsideTheirLists",
         [](tagVexiUserSetting& s) {
             // Index 99 gives 44100 and index -1 gives 128, so both ends of the range are covered.
             s.iNormCopyVideo = 1; s.iAudioSample = 99; s.iAudioBitrate = -1; s.iAudioNormVol = 0;
             s.sNormAdditional[0] = '\0';
         },
         "-noodml \"D:\\v\\clip.avi\" -o \"E:\\out\\[zt]clip.avi\" -ovc copy -srate 44100 "
         "-oac mp3lame -lameopts vbr=0 -lameopts br=128 -lameopts vol=0 -lameopts mode=0 -lameopts aq=7 "
         "-lameopts padding=3 "},
    };
    for (const Case& c : cases) {
        // Called by hand to undo the previous row's changes. Without it, iNormCopyVideo from the
        // first row would still be set in "OtherValues" and its codec and filters would vanish.
        SetUp();
        c.change(g_tagVexiUserSetting);
        EXPECT_EQ(Build(ClipEntry()), c.expected) << c.name;
    }
}

TEST_F(EncoderCommandTest, VideoCodecChoice) {
    struct Case {
        int videoFilter;
        const char* extended;
        const char* between;  // text between the rotate filter and the sample rate
    };
    // Both 7 and -1 lead to the extended text. The row without a leading blank shows that no
    // separator is added, so the line reads "rotate=1-ovc frameno".
    const Case cases[] = {
        {0, "", " -ovc lavc -lavcopts vcodec=mpeg4 -lavcopts vbitrate=384 -ffourcc DIVX"},
        {2, "", " -ovc lavc -lavcopts vcodec=msmpeg4 -lavcopts vbitrate=384 -ffourcc MP43"},
        {3, "", " -ovc lavc -lavcopts vcodec=wmv1 -lavcopts vbitrate=384"},
        {4, "", " -ovc lavc -lavcopts vcodec=wmv2 -lavcopts vbitrate=384"},
        {5, "", " -ovc x264 -x264encopts bitrate=384"},
        {6, "", " -ovc lavc -lavcopts vcodec=msmpeg4 -lavcopts vbitrate=384 -ffourcc DIV3"},
        // The extended entry is taken as it stands, glued on, with its placeholders filled.
        {7, " -ovc lavc -lavcopts vbitrate=$VID_BITRATE$", " -ovc lavc -lavcopts vbitrate=384"},
        {7, "-ovc frameno", "-ovc frameno"},
        {7, "", ""},
        {-1, " -ovc raw", " -ovc raw"},
    };
    for (const Case& c : cases) {
        // Each row sets both globals it depends on, so no reset is needed between rows.
        g_tagVexiUserSetting.iVideoFilter = c.videoFilter;
        g_tagVexiExtParam.sVideoFilter = c.extended;
        const std::string line = Build(ClipEntry());
        const std::string rotate = "rotate=1";
        // With the built-in settings the rotate filter is the last one, so the codec text starts
        // right after it. For an empty codec text, begin is already the position of " -srate" and
        // the cut has length zero.
        const std::size_t begin = line.find(rotate) + rotate.size();
        EXPECT_EQ(line.substr(begin, line.find(" -srate") - begin), c.between) << c.videoFilter;
    }
}

TEST_F(EncoderCommandTest, SubtitleOptionOnlyWhenMixedIntoTheVideo) {
    struct Case {
        int hasSub, mixSub, copyVideo, rebuild;
        bool expected;
    };
    // The first row meets every condition and each later row breaks just one of them. A value of 2
    // in hasSub doesn't count as a subtitle to mix in.
    const Case cases[] = {
        {1, 1, 0, 0, true}, {0, 1, 0, 0, false}, {2, 1, 0, 0, false},
        {1, 0, 0, 0, false}, {1, 1, 1, 0, false}, {1, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        _tagVexiFileList entry = ClipEntry();
        entry.iListHasSub = c.hasSub;
        g_tagVexiUserSetting.iNormMixSub = c.mixSub;
        g_tagVexiUserSetting.iNormCopyVideo = c.copyVideo;
        g_tagVexiUserSetting.iNormRebuildIndex = c.rebuild;
        // Reads add up over the rows, so the list is emptied to let the size check below count
        // this row alone.
        files_.readPaths.clear();
        const std::string line = Build(entry);
        EXPECT_EQ(line.find("-subpos") != std::string::npos, c.expected) << c.hasSub << c.mixSub << c.copyVideo;
        // The subtitle file is read only for the option that uses it.
        EXPECT_EQ(files_.readPaths.size(), c.expected ? 1u : 0u);
    }
}

// A wide source with a subtitle in expand mode: the encoder fails at its end
// when the expand that draws the subtitle also adds the border before the
// player's rotation, so that one line draws it by an expand without border.
TEST_F(EncoderCommandTest, AWideSourceWithASubtitleDrawsItWithoutABorderBeforeTheRotation) {
    struct Case {
        int hasSub, rotate;
        const char* filters;
    };
    // At 320 wide, 1280 x 720 becomes 320 x 180. The first row draws the subtitle at that size,
    // then a second expand adds the missing 60 lines, then the picture is turned. Without the
    // subtitle or without the rotation, a single expand does both jobs.
    const Case cases[] = {
        {1, 1, " -vf-add scale=320:180 -vf-add expand=320:180:::1 -vf-add expand=320:240 -vf-add rotate=1 "},
        {0, 1, " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1 "},
        {1, 0, " -vf-add scale=320:-2 -vf-add expand=320:240:::1 "},
    };
    for (const Case& c : cases) {
        _tagVexiFileList entry = ClipEntry();
        entry.iListWidth = 1280;
        entry.iListHeight = 720;
        entry.iListHasSub = c.hasSub;
        g_tagVexiUserSetting.iVideoRotate = c.rotate;
        EXPECT_NE(Build(entry).find(std::string(" -ofps 18.000") + c.filters), std::string::npos)
            << c.hasSub << c.rotate << ": " << Build(entry);
    }
}

TEST_F(EncoderCommandTest, CodePageOptionFromTheFirstBytes) {
    struct Case {
        const char* name;
        std::string head;
        const char* option;
    };
    // The UTF-16 heads give their length of 4 because a string built from a plain literal would
    // stop at the zero byte. A big-endian mark or a cut one isn't recognised, so the chosen code
    // page, 936 from the fixture, is used.
    const Case cases[] = {
        {"Utf8Bom", std::string("\xEF\xBB\xBF" "abc"), "-utf8"},
        {"Utf16LittleEndianBom", std::string("\xFF\xFE" "1\0", 4), "-unicode"},
        {"Utf16BigEndianBom", std::string("\xFE\xFF\0" "1", 4), "-subcp cp936"},
        {"Utf8BomCut", std::string("\xEF\xBB"), "-subcp cp936"},
        {"EfThenOther", std::string("\xEF\xBB\xBE"), "-subcp cp936"},
        {"FfAlone", std::string("\xFF"), "-subcp cp936"},
        {"OneByte", std::string("1"), "-subcp cp936"},
        {"Empty", std::string(), "-subcp cp936"},
    };
    for (const Case& c : cases) {
        files_.contents["D:\\v\\clip.srt"] = c.head;
        EXPECT_NE(Build(ClipEntry()).find(std::string(" -subfont-blur 2 ") + c.option + " -font "), std::string::npos)
            << c.name;
    }
    // The fake reader returns an empty string for an unknown path, so a missing file ends in the
    // same option as an empty one.
    files_.contents.clear();  // missing file
    EXPECT_NE(Build(ClipEntry()).find(" -subcp cp936 -font "), std::string::npos);
    // Shows that the read was attempted and that the code page didn't come from skipping the file.
    EXPECT_EQ(files_.readPaths.back(), "D:\\v\\clip.srt");
}

TEST_F(EncoderCommandTest, CodePageNumbers) {
    struct Case {
        int index;
        int listExtraSlot;
        unsigned systemCodePage;
        const char* option;
    };
    const Case cases[] = {
        {8, 3, 1252, "-subcp cp1252"},
        {15, 65001, 1252, "-subcp cp65001"},  // the extended entry
        {0, 3, 936, "-subcp cp936"},           // "0": the system's own code page
        {0, 3, 1252, "-subcp cp1252"},
        {42, 3, 1252, "-subcp cp936"},         // outside the list: the built-in default entry
    };
    for (const Case& c : cases) {
        g_tagVexiUserSetting.iSubCodePage = c.index;
        // The extended entry sits one place after the counted entries, so the array must have room
        // for one more than its count. Index 15 reads this slot.
        g_iSubCodePageList[g_iSubCodePageListCount] = c.listExtraSlot;
        SetAnsiCodePage(c.systemCodePage);
        // The head "x" has no byte order mark, so the result depends on the index and the system
        // code page alone.
        EXPECT_EQ(SubtitleCodePageOption("x"), c.option) << c.index;
    }
}

TEST_F(EncoderCommandTest, OutputAndSubtitlePaths) {
    struct Case {
        const char* name;
        const char* path;
        const char* fileName;
        const char* subExt;
        const char* folder;
        const char* mark;
        const char* output;
        const char* subtitle;
    };
    // The name is cut at its last full stop, and one in a folder name doesn't count: "a.b.mpg"
    // gives "[zt]a.b.avi". An empty folder means beside the video. The check for overwriting the
    // source ignores case, so "d:\V\" and "D:\v\" are the same folder.
    const Case cases[] = {
        {"EmptyMark", "D:\\v\\clip.mpg", "clip.mpg", ".srt", "E:\\out\\", "", "E:\\out\\clip.avi", "D:\\v\\clip.srt"},
        {"BesideTheVideo", "D:\\v\\clip.mpg", "clip.mpg", ".srt", "", "[zt]", "D:\\v\\[zt]clip.avi",
         "D:\\v\\clip.srt"},
        {"SeveralFullStops", "D:\\v\\a.b.mpg", "a.b.mpg", ".smi", "", "[zt]", "D:\\v\\[zt]a.b.avi", "D:\\v\\a.b.smi"},
        {"NoSubtitle", "D:\\v\\a.b.mpg", "a.b.mpg", "", "", "[zt]", "D:\\v\\[zt]a.b.avi", "D:\\v\\a.b"},
        // A name without a full stop is kept whole.
        {"NoFullStop", "D:\\v\\clip", "clip", ".srt", "", "[zt]", "D:\\v\\[zt]clip.avi", "D:\\v\\clip.srt"},
        {"FullStopInFolderOnly", "D:\\v.1\\clip", "clip", ".srt", "", "", "D:\\v.1\\clip.avi", "D:\\v.1\\clip.srt"},
        // A path without any folder: the output goes beside it, in the same (current) folder.
        {"NoBackslash", "clip.mpg", "clip.mpg", ".srt", "", "[zt]", "[zt]clip.avi", "clip.srt"},
        {"Network", "\\\\srv\\v\\a.mpg", "a.mpg", ".ssa", "", "", "\\\\srv\\v\\a.avi", "\\\\srv\\v\\a.ssa"},
        // The output would be the source itself: the built-in mark keeps them apart.
        {"SelfOverwrite", "D:\\v\\clip.avi", "clip.avi", ".srt", "", "", "D:\\v\\[zt]clip.avi", "D:\\v\\clip.srt"},
        {"SelfOverwriteOtherCase", "D:\\v\\Clip.AVI", "Clip.AVI", "", "", "", "D:\\v\\[zt]Clip.avi", "D:\\v\\Clip"},
        {"SelfOverwriteNamedFolder", "D:\\v\\clip.avi", "clip.avi", "", "d:\\V\\", "", "d:\\V\\[zt]clip.avi",
         "D:\\v\\clip"},
        {"OtherFolderNoOverwrite", "D:\\v\\clip.avi", "clip.avi", "", "E:\\out\\", "", "E:\\out\\clip.avi",
         "D:\\v\\clip"},
        // A double quote can stand in no file name; in the mark it would end the quoting.
        {"QuoteInMark", "D:\\v\\clip.mpg", "clip.mpg", "", "", "a\"&b", "D:\\v\\a&bclip.avi", "D:\\v\\clip"},
    };
    for (const Case& c : cases) {
        _tagVexiFileList entry = EntryFor(c.path, c.fileName);
        entry.sListSubExt = c.subExt;
        EXPECT_EQ(EncoderOutputPath(entry, c.folder, c.mark), c.output) << c.name;
        EXPECT_EQ(SubtitlePath(entry), c.subtitle) << c.name;
        const std::string line = Build(entry, c.folder, c.mark);
        // The opening quote and the closing quote with its blank are part of the search, so extra
        // characters at either end of the path make it fail.
        EXPECT_NE(line.find(std::string(" -o \"") + c.output + "\" "), std::string::npos) << c.name << ": " << line;
    }
}

TEST_F(EncoderCommandTest, DoubleByteCharacterEndingIn5CIsNoBackslash) {
    // Needed before any path is cut: under the fixture's 1252 the two bytes would be separate
    // characters, and 0x5C would be a real separator.
    SetAnsiCodePage(936);
    // 0xB1 0x5C is one character; its second byte is not the folder separator.
    const std::string folder = "D:\\\xB1\x5C";
    _tagVexiFileList entry = EntryFor(folder + "\\a.mpg", "a.mpg");
    entry.sListSubExt = ".srt";
    entry.iListHasSub = 1;
    const std::string line = Build(entry, "", "");
    EXPECT_NE(line.find("-noodml \"D:\\\xB1\x5C\\a.mpg\" -o \"D:\\\xB1\x5C\\a.avi\""), std::string::npos) << line;
    EXPECT_NE(line.find("-sub \"D:\\\xB1\x5C\\a.srt\""), std::string::npos);
    // A file name whose last character ends in 0x5C and that has no full stop.
    entry = EntryFor("D:\\v\\\xB1\x5C", "\xB1\x5C");
    // A search by bytes from the end would stop at the 0x5C inside the last character and take the
    // whole path for the folder, leaving an empty name.
    EXPECT_EQ(EncoderOutputPath(entry, "", ""), "D:\\v\\\xB1\x5C.avi");
}

TEST_F(EncoderCommandTest, PathTextIsNeverFilledAsPlaceholders) {
    _tagVexiFileList entry = EntryFor("D:\\$SUB_POS$\\$PATH_OUT$.mpg", "$PATH_OUT$.mpg");
    entry.sListSubExt = ".srt";
    entry.iListHasSub = 1;
    // Folder, mark and file name all look like placeholders. If values were filled in after the
    // paths had been inserted, $SUB_POS$ in the source path would turn into 85.
    const std::string line = Build(entry, "E:\\$VID_BITRATE$\\", "$AUD_SRATE$");
    EXPECT_NE(line.find("-noodml \"D:\\$SUB_POS$\\$PATH_OUT$.mpg\" -o \"E:\\$VID_BITRATE$\\$AUD_SRATE$$PATH_OUT$.avi\""),
              std::string::npos)
        << line;
    // The template's own placeholder is still filled, so the paths aren't kept intact by skipping
    // the filling altogether.
    EXPECT_NE(line.find("-subpos 85 "), std::string::npos);
    EXPECT_NE(line.find("-sub \"D:\\$SUB_POS$\\$PATH_OUT$.srt\""), std::string::npos);
}

TEST_F(EncoderCommandTest, CallerTextIsLeftAlone) {
    // The caller's text contains a placeholder as well, so filling has to be limited to the part
    // that BuildEncoderCommand adds.
    std::string line = "\"C:\\$VID_W$\\mencoder.exe\" ";
    BuildEncoderCommand(line, ClipEntry(), "E:\\out\\", "[zt]", files_.Reader());
    EXPECT_EQ(line, std::string("\"C:\\$VID_W$\\mencoder.exe\" ") + ExampleArguments());
}

TEST_F(EncoderCommandTest, PercentAndQuotesInPaths) {
    _tagVexiFileList entry = EntryFor("D:\\100%\\a.mpg", "a.mpg");
    // The quote would end the quoted font path early and the line break would split the command in
    // the script. All three characters are dropped, which leaves "C:\f.ttc".
    std::strcpy(g_tagVexiUserSetting.sSubFontFile, "C:\\f\"\r\n.ttc");
    entry.sListSubExt = ".srt";
    entry.iListHasSub = 1;
    const std::string line = Build(entry, "", "%x%");
    // Percent signs stand as they are here; the script doubles them.
    EXPECT_NE(line.find("-noodml \"D:\\100%\\a.mpg\" -o \"D:\\100%\\%x%a.avi\""), std::string::npos) << line;
    EXPECT_NE(line.find("-font \"C:\\f.ttc\""), std::string::npos) << line;
}

TEST_F(EncoderCommandTest, EmptyAdditionalOptionsEndInOneBlank) {
    g_tagVexiUserSetting.sNormAdditional[0] = '\0';
    const std::string line = Build(ClipEntry());
    // 13 is the length of " -af volnorm " with both blanks. The last blank is the one that
    // otherwise separates the additional options, and it stays when they are empty.
    EXPECT_EQ(line.substr(line.size() - 13), " -af volnorm ");
}

}  // namespace
