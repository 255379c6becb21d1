/*
 * Holds the MEncoder option fragments and the operations that join them into a command line. A
 * line begins with a head, and AppendTemplate adds further fragments with a blank before each. The
 * $...$ marks stand for values that differ from file to file; they must be spelt as in namespace
 * placeholder, or a replacement by those constants misses them.
 */
#include "engine/CommandTemplates.h"

#include <cstdio>

const char* const g_sCmdHead = "-noodml \"$PATH_VIDEO$\" -o \"$PATH_OUT$\"";
const char* const g_sCmdHeadCopyAll = "-noodml \"$PATH_VIDEO$\" -o \"$PATH_OUT$\" -ovc copy -oac copy";
const char* const g_sCmdFps = "-ofps $VID_FPS$";
// -vf-add appends to the filter chain, so scale, expand, crop and rotate act in the order their
// fragments are appended.
const char* const g_sCmdScale = "-vf-add scale=$VID_SCALE_W$:$VID_SCALE_H$";
// The two empty fields leave the position at its default, centred; the last 1 lets subtitles be
// drawn in the added bands.
const char* const g_sCmdExpand = "-vf-add expand=$VID_W$:$VID_H$:::1";
const char* const g_sCmdCrop = "-vf-add crop=$VID_CROP_W$:$VID_CROP_H$::";
const char* const g_sCmdRotate = "-vf-add rotate=$VID_ROTATE$";
const char* const g_sCmdVideoDivx4 =
    "-ovc lavc -lavcopts vcodec=mpeg4 -lavcopts vbitrate=$VID_BITRATE$ -ffourcc DIVX";
const char* const g_sCmdVideoXvid = "-ovc xvid -xvidencopts bitrate=$VID_BITRATE$";
// Encodes just as g_sCmdVideoDiv3 does; only the FourCC written to the file differs.
const char* const g_sCmdVideoMp43 =
    "-ovc lavc -lavcopts vcodec=msmpeg4 -lavcopts vbitrate=$VID_BITRATE$ -ffourcc MP43";
const char* const g_sCmdVideoWmv1 = "-ovc lavc -lavcopts vcodec=wmv1 -lavcopts vbitrate=$VID_BITRATE$";
const char* const g_sCmdVideoWmv2 = "-ovc lavc -lavcopts vcodec=wmv2 -lavcopts vbitrate=$VID_BITRATE$";
const char* const g_sCmdVideoX264 = "-ovc x264 -x264encopts bitrate=$VID_BITRATE$";
const char* const g_sCmdVideoDiv3 =
    "-ovc lavc -lavcopts vcodec=msmpeg4 -lavcopts vbitrate=$VID_BITRATE$ -ffourcc DIV3";
const char* const g_sCmdVideoCopy = "-ovc copy";
const char* const g_sCmdAudioCopy = "-oac copy";
const char* const g_sCmdSampleRate = "-srate $AUD_SRATE$";
const char* const g_sCmdAudioMp3 =
    "-oac mp3lame -lameopts vbr=$AUD_VBR$ -lameopts br=$AUD_BITRATE$ -lameopts vol=$AUD_VOL$ "
    "-lameopts mode=$AUD_MODE$ -lameopts aq=$AUD_ALGORITHM$ -lameopts padding=3";
const char* const g_sCmdAudioAc3 = "-oac lavc -lavcopts acodec=ac3:abitrate=$AUD_BITRATE$ -channels 2";
// $PATH_CODEPAGE$ stands without an option name or quotes, so its replacement has to bring
// whatever option it needs.
const char* const g_sCmdSubtitle =
    "-subpos $SUB_POS$ -subfont-text-scale $SUB_SIZE$ -subfont-outline $SUB_OUTLINE$ "
    "-subfont-blur $SUB_BLUR$ $PATH_CODEPAGE$ -font \"$PATH_FONT$\" -sub \"$PATH_SUB$\"";
const char* const g_sCmdVolNorm = "-af volnorm";

const char* VideoCodecTemplate(int videoFilter) {
    // Index 2 ("Divx3") gives FourCC MP43 and index 6 ("MP43") gives DIV3.
    static const char* const kCodecs[] = {
        g_sCmdVideoDivx4, g_sCmdVideoXvid, g_sCmdVideoMp43, g_sCmdVideoWmv1,
        g_sCmdVideoWmv2,  g_sCmdVideoX264, g_sCmdVideoDiv3,
    };
    // Seven entries make 6 the last valid index. Check the result for nullptr before
    // AppendTemplate, which cannot append a null pointer.
    if (videoFilter < 0 || videoFilter >= static_cast<int>(sizeof kCodecs / sizeof kCodecs[0])) return nullptr;
    return kCodecs[videoFilter];
}

void AppendTemplate(std::string& commandLine, const char* templateText) {
    commandLine += ' ';
    commandLine += templateText;
}

void AppendText(std::string& commandLine, const std::string& text) { commandLine += text; }

std::string FormatInt(int value) { return std::to_string(value); }

std::string FormatFrameRate(int framesPerSecond) {
    char buffer[64];
    // 25 becomes "25.000"; as the rate is a whole number, the decimals are always zeros.
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(framesPerSecond));
    return buffer;
}
