// What a run is about to convert: each encoder line of its script with the
// list row it belongs to and that file's probed duration, the rows the script
// skips, and which lane converts each file when several convert at once.
// No Win32 here.
#pragma once

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "media/VexiFileList.h"
#include "supervision/outputs/OutputCheck.h"

struct PlannedFile {
    long row = -1;            // row of the file list; -1 when the list holds no such file
    std::string echoedInput;  // the input as the interpreter echoes its line
    std::string input;
    std::string output;       // empty when the line names none
    std::wstring realPath;    // the input's real path when it is reached through short names, else empty
    int sourceSeconds = 0;    // probed duration, 0 when unknown
    bool sourceHasSound = false;  // the probe found a sound stream in it
    bool sourceHasVideo = false;  // and a video stream
    OutputExpectation expected;   // what Start's line asks of the output; nothing for a chosen script's
    bool secondTry = false;       // its line is the file's second try of the batch
};

// At most this many lanes: the exit watcher waits on every lane's interpreter
// and on Stop at once, and a system wait takes 64 objects at most.
constexpr std::size_t kMostLanes = 32;

struct BatchPlan {
    std::string scriptPath;
    std::string logPath;
    std::vector<PlannedFile> files;  // the encoder lines, in the order they run
    std::vector<long> skippedRows;   // rows whose line is a REM line
    // Each lane's files (indexes into `files`) in the order it converts them,
    // and the script its interpreter runs: one lane of every file, running
    // the script itself, unless AssignLanes has spread them.
    std::vector<std::vector<std::size_t>> lanes;
    std::vector<std::string> laneScripts;
};

// Start: the rows of `script`, as it is written at `scriptPath` for `entries`.
BatchPlan PlanListedRows(const std::string& scriptPath, const ConvertScript& script,
                         const std::vector<_tagVexiFileList>& entries);

// Once rows of `script` were left out after `plan` was made from it (outputs
// kept, no room): their files leave the plan and their rows count as
// skipped, as if the plan had been made from the script as it is now.
void LeaveOutRowsNotConverted(BatchPlan& plan, const ConvertScript& script);

// Run command line: any script; an encoder line belongs to the row whose file
// is its input (letter case ignored). REM lines are the script's own business.
BatchPlan PlanChosenScript(const std::string& scriptPath, const std::string& script,
                           const std::vector<_tagVexiFileList>& entries);

// Spreads the files over `laneCount` lanes (no more than there are files, nor
// than kMostLanes), so that the lanes end together: longest first, by probed
// duration (an unknown one weighs the average of the known ones, or, when none
// is known, every file weighs the same), each to the lane with the least so
// far; equal ones keep their order. Each lane runs a script of its own beside
// the plan's (LaneScriptPath). One lane leaves the plan as it is.
void AssignLanes(BatchPlan& plan, std::size_t laneCount);

// The text of each lane's script: the set-up lines of Start's `script` and
// the lines of the rows of the lane's files.
std::vector<std::string> LaneScriptTexts(const BatchPlan& plan, const ConvertScript& script);

// The run's log beside its script: the script's name with ".log" for its extension.
std::string LogPathFor(const std::string& scriptPath);
