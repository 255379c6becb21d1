// Reads the media information library's text report (in its classic form:
// "Video #0", "Codec", "PlayTime", labels padded so the colon stands at
// column 21, lines ending in CR LF) into a file-list entry.
#pragma once

#include <cstdint>
#include <string>

#include "media/VexiFileList.h"

// Fills the codecs, width, height, rotation and pixel aspect of `entry` from `report`, and its play
// time when `entry.iListPlayTime` is still 0. Fields whose label is missing
// keep their values. The whole report is searched, however long.
void ParseMediaReport(const std::string& report, _tagVexiFileList& entry);

// The play time written after a "PlayTime" label ("1h 23mn", "45s 120ms"),
// read from `pos`, in whole seconds.
int ReadPlayTime(const std::string& text, std::size_t pos);

// A pixel count written after a "Width" or "Height" label ("1 280 pixels"),
// read from `pos`; blanks between digits join the groups.
int ReadPixelCount(const std::string& text, std::size_t pos);

// A decimal number ("1.185", "-90.000") read from `pos` after blanks, in
// thousandths; digits past the third decimal are dropped.
std::int64_t ReadThousandths(const std::string& text, std::size_t pos);

// A rotation in degrees read from `pos`, as the turn 0, 90, 180 or 270 it
// stands for; any other angle reads as 0 (the picture is left as stored).
int ReadRotation(const std::string& text, std::size_t pos);
