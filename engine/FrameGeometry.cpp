#include "engine/FrameGeometry.h"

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
