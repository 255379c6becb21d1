#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/CommandTemplates.h"
#include "engine/EncoderCommand.h"
#include "engine/FrameGeometry.h"
#include "engine/tests/EngineTestSupport.h"

namespace {

// Tells which of iVideoExpand and iVideoFullScreen is set to 1; Neither clears both. Having both
// set has its own test below.
enum class Mode { Expand, FullScreen, Neither };

struct GeometryCase {
    const char* name;
    int w, h;
    int frameW, frameH, rotate;
    Mode mode;
    const char* filters;  // what stands between the frame rate and the codec option
};

class FrameGeometryTest : public EngineTest, public ::testing::WithParamInterface<GeometryCase> {
protected:
    // The filter part of a whole command line for a source of w x h.
    std::string FiltersFor(int w, int h) {
        std::string line;
        BuildEncoderCommand(line, EntryFor("D:\\v\\clip.avi", "clip.avi", w, h), "", "", files_.Reader());
        const std::string fps = "-ofps 18.000";
        const std::size_t begin = line.find(fps);
        const std::size_t end = line.find(" -ovc xvid");
        // The search relies on the built-in 18 frames per second and xvid codec. If either is
        // missing, the returned text matches no expected value and shows the line in the failure
        // message.
        if (begin == std::string::npos || end == std::string::npos) return "(no frame rate or codec) " + line;
        return line.substr(begin + fps.size(), end - begin - fps.size());
    }
};

TEST_P(FrameGeometryTest, FiltersAfterTheFrameRate) {
    const GeometryCase& c = GetParam();
    tagVexiUserSetting& s = g_tagVexiUserSetting;
    s.iVideoWidth = c.frameW;
    s.iVideoHigh = c.frameH;
    s.iVideoRotate = c.rotate;
    s.iVideoExpand = c.mode == Mode::Expand ? 1 : 0;
    s.iVideoFullScreen = c.mode == Mode::FullScreen ? 1 : 0;
    EXPECT_EQ(FiltersFor(c.w, c.h), c.filters);
}

const GeometryCase kWorkedExamples[] = {
    {"UnknownSize", 0, 0, 320, 240, 1, Mode::Neither,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"UnknownHeightInExpandMode", 640, 0, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"Expand", 640, 480, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    // Scaled to the frame's height it would be 427 wide: fitted into the frame instead.
    {"ExpandIntoUprightFrame", 640, 480, 240, 320, 0, Mode::Expand,
     " -vf-add scale=240:180 -vf-add expand=240:180:::1 -vf-add expand=240:320"},
    {"TallIntoUprightFrame", 720, 1280, 240, 320, 0, Mode::Expand,
     " -vf-add scale=-2:320 -vf-add expand=240:320:::1"},
    {"SmallSource", 176, 144, 320, 240, 1, Mode::Expand,
     "  -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=2"},
    {"SmallSourceLeft", 176, 144, 320, 240, 2, Mode::Expand,
     "  -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=1"},
    {"SmallSourceUnturned", 176, 144, 320, 240, 0, Mode::Expand,
     "  -vf-add expand=320:240:::1 -vf-add scale=-1:-1 "},
    {"SmallSourceExtendedRotation", 176, 144, 320, 240, 3, Mode::Expand,
     "  -vf-add expand=320:240:::1 -vf-add scale=-1:-1 "},
    {"WidthEqualsFrame", 320, 144, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"SizeEqualsFrame", 320, 240, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    // Expand mode, not small; taller than the frame, so fitted to its height (320:-2 made
    // 320x872), two lines short of it: the encoder's side borders need one above and below.
    {"SmallerInOneDirection", 176, 480, 320, 240, 1, Mode::Expand,
     " -vf-add scale=88:238 -vf-add expand=88:238:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"FullScreen", 640, 480, 320, 240, 1, Mode::FullScreen,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"Neither", 640, 480, 320, 240, 1, Mode::Neither,
     " -vf-add expand=::::1 -vf-add crop=320:240:: -vf-add rotate=1"},
    {"NeitherSmall", 176, 144, 320, 240, 1, Mode::Neither,
     " -vf-add expand=320:240:::1 -vf-add crop=320:240:: -vf-add rotate=1"},
    {"NeitherWide", 640, 144, 320, 240, 1, Mode::Neither,
     " -vf-add expand=:240:::1 -vf-add crop=320:240:: -vf-add rotate=1"},
    {"NeitherTall", 176, 480, 320, 240, 2, Mode::Neither,
     " -vf-add expand=320::::1 -vf-add crop=320:240:: -vf-add rotate=2"},
    {"NeitherExtendedRotation", 640, 480, 320, 240, 3, Mode::Neither,
     " -vf-add expand=::::1 -vf-add crop=320:240::"},
    {"FullScreenExtendedRotation", 640, 480, 320, 240, 3, Mode::FullScreen,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1"},
    // A frame that is not positive (hand-edited settings) gives the player's built-in frame.
    {"ZeroFrameWidth", 640, 480, 0, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"NegativeFrameHeight", 176, 144, 640, -480, 1, Mode::Neither,
     " -vf-add expand=320:240:::1 -vf-add crop=320:240:: -vf-add rotate=1"},
};

// gtest needs unique test names made of letters, digits and underscores, so the name field of each
// row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, FrameGeometryTest, ::testing::ValuesIn(kWorkedExamples),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

TEST_F(EngineTest, FullScreenWithExpandIsExpandMode) {
    // Expand is already on in the built-in settings and wins: the height is -2 rather than the 240
    // of full screen.
    g_tagVexiUserSetting.iVideoFullScreen = 1;
    std::string line;
    AppendTemplate(line, g_sCmdScale);
    AppendTemplate(line, g_sCmdExpand);
    AppendTemplate(line, g_sCmdRotate);
    ApplyFrameGeometry(line, 640, 480);
    EXPECT_EQ(line, " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1");
}

TEST_F(EngineTest, SmallSourceMovesOnlyItsOwnFilters) {
    // Filters are moved by their text; what stands before them stays in place.
    std::string line = "-ofps 18.000";
    AppendTemplate(line, g_sCmdScale);
    AppendTemplate(line, g_sCmdExpand);
    AppendTemplate(line, g_sCmdRotate);
    // 100 x 100 is smaller than the built-in 320 x 240 frame in both directions, so the filters
    // swap and turn 1 becomes 2. Two blanks remain where scale stood.
    ApplyFrameGeometry(line, 100, 100);
    EXPECT_EQ(line, "-ofps 18.000  -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=2");
}

struct ShapedCase {
    const char* name;
    SourceShape source;
    int rotate;
    Mode mode;
    const char* filters;
};

class ShapedGeometryTest : public EngineTest, public ::testing::WithParamInterface<ShapedCase> {};

// Frame 320 x 240 throughout.
TEST_P(ShapedGeometryTest, FiltersAfterTheFrameRate) {
    const ShapedCase& c = GetParam();
    tagVexiUserSetting& s = g_tagVexiUserSetting;
    s.iVideoRotate = c.rotate;
    s.iVideoExpand = c.mode == Mode::Expand ? 1 : 0;
    s.iVideoFullScreen = c.mode == Mode::FullScreen ? 1 : 0;
    _tagVexiFileList entry = EntryFor("D:\\v\\clip.avi", "clip.avi", c.source.width, c.source.height);
    entry.iListRotation = c.source.rotation;
    entry.iListPixelAspect = c.source.pixelAspect;
    std::string line;
    BuildEncoderCommand(line, entry, "", "", files_.Reader());
    const std::string fps = "-ofps 18.000";
    const std::size_t begin = line.find(fps) + fps.size();
    EXPECT_EQ(line.substr(begin, line.find(" -ovc xvid") - begin), c.filters);
}

constexpr int kDvdWide = 1185;  // 720 x 480 shown as 16:9
constexpr int kDvdNarrow = 889;  // 720 x 480 shown as 4:3

const ShapedCase kShapedCases[] = {
    // A phone's portrait video: stored lying, turned upright, then fitted and padded at the sides.
    {"Rotation90", {1920, 1080, 90, 1000}, 1, Mode::Expand,
     " -vf-add rotate=1 -vf-add scale=134:238 -vf-add expand=134:238:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"Rotation270", {1920, 1080, 270, 1000}, 0, Mode::Expand,
     " -vf-add rotate=2 -vf-add scale=134:238 -vf-add expand=134:238:::1 -vf-add expand=320:240"},
    {"Rotation180", {640, 480, 180, 1000}, 2, Mode::Expand,
     " -vf-add flip -vf-add mirror -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=2"},
    {"Rotation90FullScreen", {640, 480, 90, 1000}, 1, Mode::FullScreen,
     " -vf-add rotate=1 -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"Rotation90Neither", {640, 480, 90, 1000}, 1, Mode::Neither,
     " -vf-add rotate=1 -vf-add crop=320:240:: -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"Rotation90Small", {176, 144, 90, 1000}, 1, Mode::Expand,
     " -vf-add rotate=1 -vf-add expand=144:176:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"Rotation90UnknownSize", {0, 0, 90, 0}, 2, Mode::Expand,
     " -vf-add rotate=1 -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=2"},
    // Non-square pixels: the stored width is widened or narrowed to the shown one.
    {"WideDvd", {720, 480, 0, kDvdWide}, 1, Mode::Expand,
     " -vf-add scale=320:180 -vf-add expand=320:180:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"NarrowDvd", {720, 480, 0, kDvdNarrow}, 1, Mode::Expand,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"WideDvdNeither", {720, 480, 0, kDvdWide}, 0, Mode::Neither,
     " -vf-add scale=854:480 -vf-add crop=320:240:: -vf-add expand=320:240:::1"},
    {"NarrowDvdNeither", {720, 480, 0, kDvdNarrow}, 2, Mode::Neither,
     " -vf-add scale=640:480 -vf-add crop=320:240:: -vf-add expand=320:240:::1 -vf-add rotate=2"},
    {"WideDvdFullScreen", {720, 480, 0, kDvdWide}, 2, Mode::FullScreen,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=2"},
    {"SmallNonSquare", {200, 100, 0, 1500}, 1, Mode::Expand,
     " -vf-add scale=300:100 -vf-add expand=300:100:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    // The pixel aspect widens the stored width, before the quarter turn.
    {"WideDvdTurned", {720, 480, 90, kDvdWide}, 1, Mode::Expand,
     " -vf-add rotate=1 -vf-add scale=134:238 -vf-add expand=134:238:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    // Taller than the frame's shape: fitted to its height (less the two lines) and padded at the sides.
    {"Portrait", {720, 1280, 0, 1000}, 1, Mode::Expand,
     " -vf-add scale=134:238 -vf-add expand=134:238:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"PortraitUnturned", {720, 1280, 0, 0}, 0, Mode::Expand,
     " -vf-add scale=134:238 -vf-add expand=134:238:::1 -vf-add expand=320:240"},
    {"Pal", {720, 576, 0, 1000}, 2, Mode::Expand,
     " -vf-add scale=298:238 -vf-add expand=298:238:::1 -vf-add expand=320:240 -vf-add rotate=2"},
    // Where the frame's own filters already make the frame, a tall source keeps them.
    {"PalFullScreen", {720, 576, 0, 1000}, 1, Mode::FullScreen,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"PalNeither", {720, 576, 0, 1000}, 1, Mode::Neither,
     " -vf-add expand=::::1 -vf-add crop=320:240:: -vf-add rotate=1"},
    // As tall as the frame and narrower, neither mode: cut two lines short of its height too.
    {"NarrowAsTallAsTheFrameNeither", {240, 176, 90, 1000}, 1, Mode::Neither,
     " -vf-add rotate=1 -vf-add crop=176:238:: -vf-add expand=176:238:::1 -vf-add expand=320:240 -vf-add rotate=1"},
    {"PortraitSmall", {120, 200, 0, 1000}, 1, Mode::Expand,
     "  -vf-add expand=320:240:::0 -vf-add scale=-1:-1 -vf-add rotate=2"},
    // Ordinary sources, told square and upright by the probe, keep their filters.
    {"OrdinaryWide", {1280, 720, 0, 1000}, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"NearlySquarePixels", {640, 480, 0, 1005}, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShapedGeometryTest, ::testing::ValuesIn(kShapedCases),
                         [](const ::testing::TestParamInfo<ShapedCase>& info) { return info.param.name; });

// The picture size a chain of the encoder's filters makes, as the encoder
// sizes them: scale's -1 keeps a side, -2 follows the other side's shape (on
// an even number); expand never shrinks and an empty size keeps the side;
// crop cuts to its size; rotate swaps the sides.
struct Size {
    int width, height;
};

Size SizeThrough(const std::string& filters, Size size) {
    std::istringstream words(filters);
    std::string word;
    auto field = [](const std::string& text, int index) {
        std::size_t start = 0;
        for (int i = 0; i < index; ++i) start = text.find(':', start) + 1;
        const std::string value = text.substr(start, text.find(':', start) - start);
        return value.empty() ? 0 : std::stoi(value);
    };
    while (words >> word) {
        if (word == "-vf-add") continue;
        const std::string args = word.substr(word.find('=') + 1);
        if (word.rfind("scale=", 0) == 0) {
            const int w = field(args, 0), h = field(args, 1);
            Size next{w > 0 ? w : size.width, h > 0 ? h : size.height};
            if (w == -2) next.width = 2 * ((next.height * size.width / size.height + 1) / 2);
            if (h == -2) next.height = 2 * ((next.width * size.height / size.width + 1) / 2);
            size = next;
        } else if (word.rfind("expand=", 0) == 0) {
            size = {std::max(size.width, field(args, 0)), std::max(size.height, field(args, 1))};
        } else if (word.rfind("crop=", 0) == 0) {
            size = {field(args, 0), field(args, 1)};
        } else if (word.rfind("rotate=", 0) == 0) {
            std::swap(size.width, size.height);
        }
    }
    return size;
}

// Every source, in every mode and with every player rotation, comes out in
// exactly the player's frame; a turned source is turned before it is scaled,
// and the player's rotation is the last filter.
TEST_F(EngineTest, EverySourceFillsExactlyThePlayersFrame) {
    const SourceShape sources[] = {
        {640, 480, 0, 1000},  {1280, 720, 0, 1000}, {320, 240, 0, 0},       {176, 144, 0, 1000},
        {720, 576, 0, 1000},  {720, 1280, 0, 1000}, {120, 200, 0, 1000},    {1920, 1080, 90, 1000},
        {1920, 1080, 270, 0}, {640, 480, 180, 1000}, {176, 144, 90, 1000},   {720, 480, 0, kDvdWide},
        {720, 480, 0, kDvdNarrow}, {720, 480, 90, kDvdWide}, {638, 480, 0, 1000}, {0, 0, 90, 0},
    };
    const Size frames[] = {{320, 240}, {240, 320}, {400, 240}};
    for (const Size frame : frames) {
        for (const SourceShape& source : sources) {
            for (int mode = 0; mode < 3; ++mode) {
                for (int rotate = 0; rotate <= 3; ++rotate) {
                    tagVexiUserSetting& s = g_tagVexiUserSetting;
                    s.iVideoWidth = frame.width;
                    s.iVideoHigh = frame.height;
                    s.iVideoRotate = rotate;
                    s.iVideoExpand = mode == 0 ? 1 : 0;
                    s.iVideoFullScreen = mode == 1 ? 1 : 0;
                    _tagVexiFileList entry = EntryFor("D:\\v\\clip.avi", "clip.avi", source.width, source.height);
                    entry.iListRotation = source.rotation;
                    entry.iListPixelAspect = source.pixelAspect;
                    std::string line;
                    BuildEncoderCommand(line, entry, "", "", files_.Reader());
                    const std::size_t begin = line.find("-ofps 18.000") + 12;
                    const std::string filters = line.substr(begin, line.find(" -ovc xvid") - begin);
                    const bool turned = rotate == 1 || rotate == 2;
                    Size stored{source.width, source.height};
                    if (stored.width == 0) stored = {1000, 1000};  // any size: the frame's own scale follows
                    const Size made = SizeThrough(filters, stored);
                    const Size want = turned ? Size{frame.height, frame.width} : frame;
                    const std::string what = std::to_string(source.width) + "x" + std::to_string(source.height) +
                                             " turn " + std::to_string(source.rotation) + " mode " +
                                             std::to_string(mode) + " rotate " + std::to_string(rotate) +
                                             " frame " + std::to_string(frame.width) + "x" +
                                             std::to_string(frame.height) + ":" + filters;
                    EXPECT_EQ(made.width, want.width) << what;
                    EXPECT_EQ(made.height, want.height) << what;
                    const std::size_t lastFilter = filters.rfind("-vf-add ");
                    if (turned) EXPECT_EQ(filters.compare(lastFilter, 15, "-vf-add rotate="), 0) << what;
                    if (source.rotation == 90 || source.rotation == 270) {
                        EXPECT_EQ(filters.find(" -vf-add rotate="), 0u) << what;
                    }
                }
            }
        }
    }
}

}  // namespace
