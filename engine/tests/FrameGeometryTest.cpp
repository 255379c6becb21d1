/*
 * Checks how source size, frame size, rotation and mode settings turn into MEncoder's scale,
 * expand, crop and rotate filters. Each table row writes its settings to the globals, builds a
 * whole command and cuts out the text between frame rate and codec. Two further tests call
 * ApplyFrameGeometry directly on a line to which the scale, expand and rotate templates were
 * appended first. Blanks count in the comparisons.
 */
#include <gtest/gtest.h>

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

// In Expand mode with a 320 x 240 frame, 176 x 144 is smaller in both directions, so scale moves
// behind expand and the turn flips between 1 and 2; a side equal to the frame is not smaller. In
// Neither mode, expand names just the sides that are too small: 640 x 144 gives expand=:240 before
// the crop. One bad frame side replaces both, so 640 x -480 becomes 320 x 240.
const GeometryCase kWorkedExamples[] = {
    {"UnknownSize", 0, 0, 320, 240, 1, Mode::Neither,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"UnknownHeightInExpandMode", 640, 0, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:240 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"Expand", 640, 480, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
    {"ExpandIntoUprightFrame", 640, 480, 240, 320, 0, Mode::Expand,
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
    {"SmallerInOneDirection", 176, 480, 320, 240, 1, Mode::Expand,
     " -vf-add scale=320:-2 -vf-add expand=320:240:::1 -vf-add rotate=1"},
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

}  // namespace
