// The encoder arguments for one file of the list: which option fragments, in
// which order, and the value of every placeholder.
#pragma once

#include <string>

#include "engine/FileHead.h"
#include "media/VexiFileList.h"

// Appends the encoder arguments for `entry` to `commandLine` (which already
// holds the quoted encoder path and a blank), from the current user settings.
// `outputFolder` is empty or an existing folder ending in a backslash; `mark`
// goes in front of every output file name.
void BuildEncoderCommand(std::string& commandLine, _tagVexiFileList entry, std::string outputFolder,
                         std::string mark);

// The same, with the first bytes of the subtitle file taken from `readFileHead`.
void BuildEncoderCommand(std::string& commandLine, _tagVexiFileList entry, std::string outputFolder,
                         std::string mark, const FileHeadReader& readFileHead);

// Put in front of the output name when the output would otherwise be the source itself.
constexpr const char* kSelfOverwriteMark = "[zt]";

// The output file of `entry`: the output folder (or the video's own folder),
// the mark, the name without its extension and ".avi". When that would name
// the video itself the built-in mark is put in front, so a run never writes
// over its own source.
std::string EncoderOutputPath(const _tagVexiFileList& entry, const std::string& outputFolder,
                              const std::string& mark);

// The subtitle file beside the video: its path without the extension, then
// the subtitle extension.
std::string SubtitlePath(const _tagVexiFileList& entry);

// The encoder's subtitle code page option for a file starting with `head`:
// "-utf8", "-unicode" or "-subcp cpN" with the chosen code page.
std::string SubtitleCodePageOption(const std::string& head);

// The code page number of the subtitle code page setting; the list entry "0"
// stands for the system's own ANSI code page.
int SubtitleCodePage();
