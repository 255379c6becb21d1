// The text of the batch script VexiConvert.bat: the code page line, the search
// path line and one encoder line per file of the list.
#pragma once

#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "engine/FileHead.h"
#include "media/VexiFileList.h"

// The output folder as the command lines use it: empty stays empty, anything
// else ends in a backslash (tested by characters, so the second byte of a
// double-byte character does not count).
std::string CompleteOutputFolder(std::string folder);

// The two rewrites an encoder line gets before it is written: two backslashes
// become four, then every percent sign is doubled so the interpreter reads it
// as itself.
void RewriteForScript(std::string& line);

// A row whose output file would overwrite a listed source or an earlier row's
// output: the script holds a REM line in its place.
struct SkippedRow {
    enum class Clash { Source, Output };
    std::size_t row;
    std::size_t clashRow;  // the row whose source or output it would overwrite
    Clash clash;
};

// The whole script for `entries`, with `outputFolder` (empty, or a folder that
// exists), `mark` and the program folder (without its final backslash). Lines
// are separated by CR LF; there is none after the last line. The code page
// line names the ANSI code page the script is written in. Files are told apart
// by `identify`; the rows left out go to `skipped` when it is given.
std::string BuildConvertScriptText(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                   const std::string& mark, const std::string& programFolder,
                                   const FileHeadReader& readFileHead = ReadFileHead,
                                   const FileIdentifier& identify = IdentifyByText,
                                   std::vector<SkippedRow>* skipped = nullptr);
