// One file of the conversion list.
#pragma once

#include <string>

struct _tagVexiFileList {
    std::string sListFilePath;    // full path as the encoder opens it, in the ANSI code page; the key for duplicates
    std::string sListFileName;    // base name and extension, without folder, as the output is named (ListedFile)
    std::string sListSubExt;      // ".smi", ".sub", ".ssa" or ".srt"; empty when none
    std::string sListVideoCodec;  // from the media probe, or empty
    std::string sListAudioCodec;  // from the media probe, or empty
    int iListWidth = 0;           // pixels, 0 when unknown
    int iListHeight = 0;          // pixels, 0 when unknown
    int iListPlayTime = 0;        // whole seconds, 0 when unknown
    int iListHasSub = 0;          // 1 when a subtitle file was found
    // How the picture is shown, from the media probe: the turn (degrees
    // clockwise: 0, 90, 180 or 270) that puts the stored picture upright, and
    // the width of one pixel against its height in thousandths (1000 square).
    // 0 when unknown, which the frame geometry takes as upright and square.
    int iListRotation = 0;
    int iListPixelAspect = 0;
    // A name the code page cannot hold is reached through short names: the
    // file's real path (UTF-16; empty when sListFilePath is it), and its
    // subtitle's path, which then cannot be made from sListFilePath (empty when it can).
    std::wstring wsListRealPath;
    std::string sListSubPath;
};
