// What a run is about to convert: each encoder line of its script with the
// list row it belongs to and that file's probed duration, and the rows the
// script skips. No Win32 here.
#pragma once

#include <string>
#include <vector>

#include "media/VexiFileList.h"

struct PlannedFile {
    long row = -1;            // row of the file list; -1 when the list holds no such file
    std::string echoedInput;  // the input as the interpreter echoes its line
    std::string input;
    std::string output;       // empty when the line names none
    int sourceSeconds = 0;    // probed duration, 0 when unknown
};

struct BatchPlan {
    std::string scriptPath;
    std::string logPath;
    std::vector<PlannedFile> files;  // the encoder lines, in the order they run
    std::vector<long> skippedRows;   // rows whose line is a REM line
};

// Start: `script` was written for `entries`, one line a row at its end.
BatchPlan PlanListedRows(const std::string& scriptPath, const std::string& script,
                         const std::vector<_tagVexiFileList>& entries);

// Run command line: any script; an encoder line belongs to the row whose file
// is its input (letter case ignored). REM lines are the script's own business.
BatchPlan PlanChosenScript(const std::string& scriptPath, const std::string& script,
                           const std::vector<_tagVexiFileList>& entries);

// The run's log beside its script: the script's name with ".log" for its extension.
std::string LogPathFor(const std::string& scriptPath);
