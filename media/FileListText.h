// Texts of the file list: the cells of a row, the open-file dialog's filter
// and the video file extensions it names.
#pragma once

#include <string>
#include <vector>

#include "media/VexiFileList.h"

constexpr int kFileListColumnCount = 6;

// Cell `column` (0 to 5) of the row showing `entry`: name, width, height, video
// codec, audio codec, play time as hh:mm:ss. Unknown (0) numbers show empty.
std::string FileListCellText(const _tagVexiFileList& entry, int column);

// "%02d:%02d:%02d" of hours, minutes and seconds; empty for 0 or less.
std::string FormatPlayTime(int seconds);

// The open-file dialog's filter in its NUL-separated form: one filter named
// `label` and a blank, with the video file patterns, and the closing NUL pair.
std::string BuildVideoFileFilter(const std::string& label);

// The extensions of the video filter's patterns, lower case with the dot (".avi").
const std::vector<std::string>& VideoFileExtensions();
