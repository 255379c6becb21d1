// Writing VexiConvert.bat into the program folder, and where the encoder that
// serves a script lies.
#pragma once

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "media/VexiFileList.h"

constexpr int kScriptNotWritten = -9;

// VexiConvert.bat in the program folder.
std::string ConvertScriptPath();

// The encoder that serves a script: mencoder.exe in the script's own folder;
// empty for a path without a folder.
std::string EncoderBeside(const std::string& scriptPath);

// Writes the script for `entries` with the output folder and the mark as the
// user typed them, and gives back in `script` what it wrote, row by row. A
// folder that does not exist is dropped: each output then goes beside its
// video. Files are told apart by what the system says of them. 0 when
// written; kScriptNotWritten when the file could not be created or not all of
// it was written.
int WriteConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                       const std::string& mark, ConvertScript& script);

// Writes `script` over VexiConvert.bat again (once rows were left out). False
// when not all of it was written.
bool RewriteConvertScript(const ConvertScript& script);
