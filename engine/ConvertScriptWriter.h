// Writing VexiConvert.bat into the program folder, and where the encoder that
// serves a script lies.
#pragma once

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "media/VexiFileList.h"

// VexiConvert.bat in the program folder.
std::string ConvertScriptPath();

// The encoder that serves a script: mencoder.exe in the script's own folder;
// empty for a path without a folder.
std::string EncoderBeside(const std::string& scriptPath);

// The script for `entries` with the output folder and the mark as the user
// typed them, row by row, for WriteConvertScript once its rows are settled. A
// folder that does not exist is dropped: each output then goes beside its
// video. Files are told apart by what the system says of them.
ConvertScript MakeConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                                const std::string& mark);

// Writes `script` as VexiConvert.bat. False when the file could not be
// created or not all of it was written.
bool WriteConvertScript(const ConvertScript& script);
