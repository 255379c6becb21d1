// Writing VexiConvert.bat into the program folder.
#pragma once

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "media/VexiFileList.h"

constexpr int kScriptNotWritten = -9;

// Writes the script for `entries` with the output folder and the mark as the
// user typed them. A folder that does not exist is dropped: each output then
// goes beside its video. Files are told apart by what the system says of them;
// the rows left out, whose output would overwrite another file of the list, go
// to `skipped` when it is given. 0 when written; kScriptNotWritten when the
// file could not be created or not all of it was written.
int WriteConvertScript(const std::vector<_tagVexiFileList>& entries, std::string outputFolder,
                       const std::string& mark, std::vector<SkippedRow>* skipped = nullptr);
