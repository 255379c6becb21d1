#include "settings/ExtParamKeys.h"

#include "resources/resource.h"

namespace {

using Ext = tagVexiExtParam;
using User = tagVexiUserSetting;

}  // namespace

// The VBR key is read before the volume and channel-mode keys; each key touches only its own list.
const ExtParamKey kExtParamKeys[kExtParamKeyCount] = {
    {"sVideoFilter", &Ext::sVideoFilter, IDC_VIDEO_FILTER, &User::iVideoFilter, g_iVideoFilterList,
     {g_iVideoFilterListCount, 1, false}},
    {"sVideoVid", &Ext::sVideoVid, IDC_VIDEO_VID, &User::iVideoVid, g_iVideoVidList,
     {g_iVideoVidListCount, 0, false}},
    {"sVideoRotate", &Ext::sVideoRotate, IDC_VIDEO_ROTATE, &User::iVideoRotate, g_iVideoRotateList,
     {g_iVideoRotateListCount, 0, false}},
    {"sAudioBitrate", &Ext::sAudioBitrate, IDC_AUDIO_BITRATE, &User::iAudioBitrate, g_iAudioBitrateList,
     {g_iAudioBitrateListCount, 1, false}},
    {"sAudioSample", &Ext::sAudioSample, IDC_AUDIO_SAMPLE, &User::iAudioSample, g_iAudioSampleList,
     {g_iAudioSampleListCount, 0, false}},
    {"sAudioEncGrade", &Ext::sAudioEncGrade, IDC_AUDIO_ENCGRADE, &User::iAudioEncGrade, g_iAudioEncGradeList,
     {g_iAudioEncGradeListCount, 7, false}},
    {"sAudioVBR", &Ext::sAudioVBR, IDC_AUDIO_VBR, &User::iAudioVBR, g_iAudioVBRList,
     {g_iAudioVBRListCount, 0, false}},
    {"sAudioVolume", &Ext::sAudioVolume, IDC_AUDIO_VOLUME, &User::iAudioVolume, g_iAudioVolumeList,
     {g_iAudioVolumeListCount, 0, false}},
    {"sAudioOutMode", &Ext::sAudioOutMode, IDC_AUDIO_OUTMODE, &User::iAudioOutMode, g_iAudioOutModeList,
     {g_iAudioOutModeListCount, 0, false}},
    {"sAudioFilter", &Ext::sAudioFilter, IDC_AUDIO_FILTER, &User::iAudioFilter, g_iAudioFilterList,
     {g_iAudioFilterListCount, 0, false}},
    {"sSubFontSize", &Ext::sSubFontSize, IDC_SUB_FONTSIZE, &User::iSubFontSize, g_iSubFontSizeList,
     {g_iSubFontSizeListCount, 1, false}},
    // The locale rule may leave the system's code page in this slot: index N then stands for it.
    {"sSubCodePage", &Ext::sSubCodePage, IDC_SUB_CODEPAGE, &User::iSubCodePage, g_iSubCodePageList,
     {g_iSubCodePageListCount, 3, true}},
    {"sSubBlur", &Ext::sSubBlur, IDC_SUB_BLUR, &User::iSubBlur, g_iSubBlurList,
     {g_iSubBlurListCount, 2, false}},
    {"sSubOutlineWidth", &Ext::sSubOutlineWidth, IDC_SUB_OUTLINE, &User::iSubOutlineWidth, g_iSubOutlineWidthList,
     {g_iSubOutlineWidthListCount, 2, false}},
};
