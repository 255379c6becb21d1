// The option fragments every encoder command line is assembled from, with the
// placeholders that change from file to file, and the operations that build it.
#pragma once

#include <string>

extern const char* const g_sCmdHead;
extern const char* const g_sCmdHeadCopyAll;
extern const char* const g_sCmdFps;
extern const char* const g_sCmdScale;
extern const char* const g_sCmdExpand;
extern const char* const g_sCmdCrop;
extern const char* const g_sCmdRotate;
extern const char* const g_sCmdVideoDivx4;
extern const char* const g_sCmdVideoXvid;
extern const char* const g_sCmdVideoMp43;
extern const char* const g_sCmdVideoWmv1;
extern const char* const g_sCmdVideoWmv2;
extern const char* const g_sCmdVideoX264;
extern const char* const g_sCmdVideoDiv3;
extern const char* const g_sCmdVideoCopy;
extern const char* const g_sCmdAudioCopy;
extern const char* const g_sCmdSampleRate;
extern const char* const g_sCmdAudioMp3;
extern const char* const g_sCmdAudioAc3;
extern const char* const g_sCmdSubtitle;
extern const char* const g_sCmdVolNorm;

// Video codec template for iVideoFilter 0..6; nullptr for any other index
// (the extended codec entry).
const char* VideoCodecTemplate(int videoFilter);

namespace placeholder {
constexpr const char* kPathVideo = "$PATH_VIDEO$";
constexpr const char* kPathOut = "$PATH_OUT$";
constexpr const char* kPathSub = "$PATH_SUB$";
constexpr const char* kPathFont = "$PATH_FONT$";
constexpr const char* kPathCodePage = "$PATH_CODEPAGE$";
constexpr const char* kVidBitrate = "$VID_BITRATE$";
constexpr const char* kVidFps = "$VID_FPS$";
constexpr const char* kVidScaleW = "$VID_SCALE_W$";
constexpr const char* kVidScaleH = "$VID_SCALE_H$";
constexpr const char* kVidW = "$VID_W$";
constexpr const char* kVidH = "$VID_H$";
constexpr const char* kVidCropW = "$VID_CROP_W$";
constexpr const char* kVidCropH = "$VID_CROP_H$";
constexpr const char* kVidRotate = "$VID_ROTATE$";
constexpr const char* kAudSrate = "$AUD_SRATE$";
constexpr const char* kAudBitrate = "$AUD_BITRATE$";
constexpr const char* kAudVbr = "$AUD_VBR$";
constexpr const char* kAudVol = "$AUD_VOL$";
constexpr const char* kAudMode = "$AUD_MODE$";
constexpr const char* kAudAlgorithm = "$AUD_ALGORITHM$";
constexpr const char* kSubPos = "$SUB_POS$";
constexpr const char* kSubSize = "$SUB_SIZE$";
constexpr const char* kSubOutline = "$SUB_OUTLINE$";
constexpr const char* kSubBlur = "$SUB_BLUR$";
}  // namespace placeholder

// Appends one blank and the template text.
void AppendTemplate(std::string& commandLine, const char* templateText);

// Appends text unchanged, without a blank in front.
void AppendText(std::string& commandLine, const std::string& text);

// Number formats of the placeholders: "%d", and "%.3f" for the frame rate.
std::string FormatInt(int value);
std::string FormatFrameRate(int framesPerSecond);
