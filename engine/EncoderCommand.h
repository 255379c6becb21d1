// The encoder arguments for one file of the list: which option fragments, in
// which order, and the value of every placeholder.
#pragma once

#include <functional>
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

// The encoder arguments for `entry` writing `outputPath` (EncoderOutputPath),
// appended to `commandLine`.
void AppendEncoderArguments(std::string& commandLine, const _tagVexiFileList& entry, const std::string& outputPath,
                            const FileHeadReader& readFileHead);

// Put in front of the output name when the output would otherwise be the source itself.
constexpr const char* kSelfOverwriteMark = "[zt]";

// Whether a path names the video of the entry at hand.
using NamesSource = std::function<bool(const std::string& path)>;

// The output file of `entry`: the output folder (or the video's own folder),
// the mark, the name without its extension and ".avi". When that would name
// the video itself (by `namesSource`; without one, by the same text in any
// letter case) the built-in mark is put in front, so a run never writes over
// its own source.
std::string EncoderOutputPath(const _tagVexiFileList& entry, const std::string& outputFolder, const std::string& mark,
                              const NamesSource& namesSource = nullptr);

// Text that goes between double quotes in a script line: without double
// quotes, control bytes, or a lead byte that has no valid second byte.
std::string TextForQuotes(const std::string& text);

// The subtitle file beside the video: its path without the extension, then
// the subtitle extension; or, for a video reached through its short name, the
// subtitle's own path, as the list found it.
std::string SubtitlePath(const _tagVexiFileList& entry);

// The encoder's subtitle code page option for a file starting with `head`:
// "-utf8", "-unicode" or "-subcp cpN" with the chosen code page.
std::string SubtitleCodePageOption(const std::string& head);

// The code page number of the subtitle code page setting; the list entry "0"
// stands for the system's own ANSI code page.
int SubtitleCodePage();
