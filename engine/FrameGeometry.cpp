#include "engine/FrameGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/AnsiText.h"
#include "engine/CommandTemplates.h"
#include "settings/VexiSettings.h"

namespace {

enum class GeometryCase { Unknown, SmallSource, Expand, FullScreen, Neither };

struct Frame {
    int width;
    int height;
};

// A frame that is not positive in both directions comes only from a
// hand-edited settings file; the encoder cannot make such a picture, so the
// player's built-in frame is used instead.
Frame OutputFrame() {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    if (s.iVideoWidth > 0 && s.iVideoHigh > 0) return {s.iVideoWidth, s.iVideoHigh};
    return {kBuiltInUserSetting.iVideoWidth, kBuiltInUserSetting.iVideoHigh};
}

GeometryCase ChooseCase(const Frame& frame, int w, int h) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    if (w == 0 || h == 0) return GeometryCase::Unknown;
    if (s.iVideoExpand != 0 && w < frame.width && h < frame.height) return GeometryCase::SmallSource;
    if (s.iVideoExpand != 0) return GeometryCase::Expand;
    if (s.iVideoFullScreen != 0) return GeometryCase::FullScreen;
    return GeometryCase::Neither;
}

bool IsRotation(int rotate) { return rotate == 1 || rotate == 2; }

// Pixel aspects this close to 1 are taken as square: the report rounds to thousandths.
constexpr int kSquarePixel = 1000;
constexpr int kSquareTolerance = 10;

bool IsSquare(int pixelAspect) {
    return pixelAspect == 0 || std::abs(pixelAspect - kSquarePixel) <= kSquareTolerance;
}

bool IsQuarterTurn(int rotation) { return rotation == 90 || rotation == 270; }

// Whether a picture of w x h is taller than the frame's shape: w/h < W/H.
bool IsTallerThan(const Frame& frame, int w, int h) {
    return static_cast<std::int64_t>(frame.width) * h > static_cast<std::int64_t>(frame.height) * w;
}

// The even number nearest to `value`, at least 2 and at most `largest`
// (which is even, or the largest is taken as it stands).
int EvenNear(double value, int largest) {
    if (!(value < largest)) return largest;
    return std::max(2, 2 * static_cast<int>(std::lround(value / 2)));
}

// No encoder makes a picture wider than this; an absurd pixel aspect stops here.
constexpr int kWidestShown = 16384;

// The size the picture is shown at, upright: a non-square pixel widens or
// narrows the stored width, and a quarter turn swaps the sides.
Frame ShownSize(const SourceShape& source) {
    Frame shown{source.width, source.height};
    if (!IsSquare(source.pixelAspect)) {
        shown.width = EvenNear(source.width * (source.pixelAspect / double(kSquarePixel)), kWidestShown);
    }
    if (IsQuarterTurn(source.rotation)) std::swap(shown.width, shown.height);
    return shown;
}

// The encoder's expand leaves the top line of its side borders green when it
// adds no border above and below: a picture narrower than the frame stays
// this many lines short of its height, so that it gets one line above and below.
constexpr int kLinesClearOfBorderFault = 2;

// The largest picture of the shown shape inside the frame; one narrower than
// the frame also short of its full height.
Frame FitInto(const Frame& frame, const Frame& shown) {
    if (IsTallerThan(frame, shown.width, shown.height)) {
        const int height = std::max(2, frame.height - kLinesClearOfBorderFault);
        return {EvenNear(height * double(shown.width) / shown.height, frame.width), height};
    }
    return {frame.width, EvenNear(frame.width * double(shown.height) / shown.width, frame.height)};
}

void AppendFilter(std::string& commandLine, const std::string& filter) {
    AppendTemplate(commandLine, ("-vf-add " + filter).c_str());
}

std::string SizeText(const Frame& size) { return FormatInt(size.width) + ":" + FormatInt(size.height); }

// The encoder reads no rotation tag: rotate=1 turns a quarter clockwise,
// rotate=2 a quarter counter-clockwise, flip and mirror together a half turn.
void AppendUpright(std::string& commandLine, int rotation) {
    if (rotation == 90) AppendFilter(commandLine, "rotate=1");
    if (rotation == 270) AppendFilter(commandLine, "rotate=2");
    if (rotation == 180) {
        AppendFilter(commandLine, "flip");
        AppendFilter(commandLine, "mirror");
    }
}

void FillExpand(std::string& commandLine, const std::string& width, const std::string& height) {
    ReplaceAll(commandLine, placeholder::kVidW, width);
    ReplaceAll(commandLine, placeholder::kVidH, height);
}

void FillScale(std::string& commandLine, const std::string& width, const std::string& height) {
    ReplaceAll(commandLine, placeholder::kVidScaleW, width);
    ReplaceAll(commandLine, placeholder::kVidScaleH, height);
}

// A small source is not scaled up: it is centred in the frame first and then
// scaled at its own size, so the filters run expand, scale, rotate. The expand
// filter's last field turns to 0 when a rotation follows.
void ApplySmallSource(std::string& commandLine, const Frame& frame, int rotate) {
    ReplaceAll(commandLine, std::string("1 ") + g_sCmdRotate, "0");
    ReplaceAll(commandLine, g_sCmdScale, "");
    AppendTemplate(commandLine, g_sCmdScale);
    AppendTemplate(commandLine, g_sCmdRotate);
    FillScale(commandLine, "-1", "-1");
    FillExpand(commandLine, FormatInt(frame.width), FormatInt(frame.height));
    if (rotate == 1) {
        ReplaceAll(commandLine, placeholder::kVidRotate, "2");
    } else if (rotate == 2) {
        ReplaceAll(commandLine, placeholder::kVidRotate, "1");
    } else {
        ReplaceAll(commandLine, g_sCmdRotate, "");
    }
}

}  // namespace

void ApplyFrameGeometry(std::string& commandLine, int w, int h) {
    const Frame frame = OutputFrame();
    const int rotate = g_tagVexiUserSetting.iVideoRotate;
    const std::string frameW = FormatInt(frame.width);
    const std::string frameH = FormatInt(frame.height);

    switch (ChooseCase(frame, w, h)) {
        case GeometryCase::SmallSource:
            ApplySmallSource(commandLine, frame, rotate);
            return;
        case GeometryCase::Unknown:
        case GeometryCase::FullScreen:
            FillScale(commandLine, frameW, frameH);
            FillExpand(commandLine, frameW, frameH);
            break;
        case GeometryCase::Expand:
            // A wide frame is filled across, an upright one from top to bottom;
            // -2 gives the other side the source's shape.
            if (frame.width >= frame.height) {
                FillScale(commandLine, frameW, "-2");
            } else {
                FillScale(commandLine, "-2", frameH);
            }
            FillExpand(commandLine, frameW, frameH);
            break;
        case GeometryCase::Neither:
            // An empty expand size leaves that side as it is; the crop cuts it down.
            FillExpand(commandLine, w > frame.width ? "" : frameW, h > frame.height ? "" : frameH);
            ReplaceAll(commandLine, placeholder::kVidCropW, frameW);
            ReplaceAll(commandLine, placeholder::kVidCropH, frameH);
            break;
    }

    if (IsRotation(rotate)) {
        ReplaceAll(commandLine, placeholder::kVidRotate, FormatInt(rotate));
    } else {
        ReplaceAll(commandLine, g_sCmdRotate, "");
    }
}

bool NeedsShaping(const SourceShape& source) {
    if (source.rotation != 0 || !IsSquare(source.pixelAspect)) return true;
    const Frame frame = OutputFrame();
    const GeometryCase geometryCase = ChooseCase(frame, source.width, source.height);
    if (geometryCase != GeometryCase::Expand) return false;
    // Expand mode scales a wide frame across and an upright one from top to
    // bottom; a source of the other shape would come out larger than the frame.
    if (frame.width >= frame.height) return IsTallerThan(frame, source.width, source.height);
    return IsTallerThan(Frame{source.width, source.height}, frame.width, frame.height);
}

bool DrawsSubtitleOverBorder(const SourceShape& source) {
    const Frame frame = OutputFrame();
    if (!IsRotation(g_tagVexiUserSetting.iVideoRotate)) return false;
    if (ChooseCase(frame, source.width, source.height) != GeometryCase::Expand) return false;
    return static_cast<std::int64_t>(frame.width) * source.height != static_cast<std::int64_t>(frame.height) * source.width;
}

void AppendShapedFilters(std::string& commandLine, const SourceShape& source) {
    const tagVexiUserSetting& s = g_tagVexiUserSetting;
    const Frame frame = OutputFrame();
    AppendUpright(commandLine, source.rotation);

    const Frame shown = ShownSize(source);
    Frame picture = frame;
    switch (ChooseCase(frame, source.width, source.height)) {
        case GeometryCase::Unknown:
        case GeometryCase::FullScreen:
            break;
        case GeometryCase::SmallSource:
        case GeometryCase::Expand:
            // Small in its shown size is left at it, as a small stored one is.
            picture = shown.width < frame.width && shown.height < frame.height ? shown : FitInto(frame, shown);
            break;
        case GeometryCase::Neither:
            picture = shown;
            break;
    }
    const Frame upright = IsQuarterTurn(source.rotation) ? Frame{source.height, source.width}
                                                         : Frame{source.width, source.height};
    if (picture.width != upright.width || picture.height != upright.height) {
        AppendFilter(commandLine, "scale=" + SizeText(picture));
    }
    Frame cropped{std::min(picture.width, frame.width), std::min(picture.height, frame.height)};
    if (cropped.width < frame.width) {
        cropped.height = std::min(cropped.height, std::max(2, frame.height - kLinesClearOfBorderFault));
    }
    if (cropped.width != picture.width || cropped.height != picture.height) {
        picture = cropped;
        AppendFilter(commandLine, "crop=" + SizeText(picture) + "::");
    }
    // The subtitle is drawn by an expand that adds no border, ahead of the
    // player's rotation, so it turns with the picture. Drawn by one that adds a
    // border before a rotation, the encoder draws it a second time level, or
    // fails at its end (a double free); the border comes from a second expand.
    AppendFilter(commandLine, "expand=" + SizeText(picture) + ":::1");
    if (picture.width != frame.width || picture.height != frame.height) {
        AppendFilter(commandLine, "expand=" + SizeText(frame));
    }
    if (IsRotation(s.iVideoRotate)) AppendFilter(commandLine, "rotate=" + FormatInt(s.iVideoRotate));
}
