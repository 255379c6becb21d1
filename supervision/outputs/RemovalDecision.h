// Which output a row that ended without finishing leaves behind: the file
// this run created or truncated for it goes; a source, another row's output
// or a file the run never wrote stays, whatever its name. No Win32 here.
#pragma once

#include <string>

#include "base/FileIdentity.h"
#include "supervision/outputs/OutputStamp.h"

enum class RemovalDecision {
    Remove,           // this run created or truncated it
    NothingThere,
    NotWrittenByRun,  // as it was before the run started
    IsSource,         // the same file as a listed source
    IsOtherOutput,    // the same file as another row's output
};

// `before`: the output as the run found it before it started; `now`: as it is
// (with `output` its identity). Files are told apart by identity, not spelling.
RemovalDecision DecideOutputRemoval(const OutputStamp& before, const OutputStamp& now, const FileIdentity& output,
                                  const FileIdentityIndex& sources, const FileIdentityIndex& otherOutputs);

// The log's line about it (`removed`: the file is gone); empty when there was nothing to say.
std::string LogRemovalLine(RemovalDecision verdict, bool removed, const std::string& path);
