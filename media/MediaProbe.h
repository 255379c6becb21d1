// The media probe: codecs, frame size and duration of a file about to enter
// the file list. The system's media framework gives the duration first; the
// media information library's report gives the rest.
#pragma once

#include <string>

#include "media/VexiFileList.h"

// Fills sListVideoCodec, sListAudioCodec, iListWidth, iListHeight and
// iListPlayTime of `entry` (empty or 0 for what no source gave). Consults no
// source when iNormNoDispVideoInfo is set. Never fails: returns 0.
int ProbeMediaFile(const std::string& path, _tagVexiFileList& entry);

// The duration the media information library reports for `path`, in whole
// seconds; 0 when unknown. The system's media framework is not asked, so the
// check of a run's outputs stays quick.
int ReadReportedDuration(const std::string& path);
