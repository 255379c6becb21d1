// The batch script VexiConvert.bat: the code page line, the search path line
// and one line per file of the list, with what each row's line converts. No
// Win32 here.
#pragma once

#include <optional>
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

// One row of the list as the script has it.
struct ScriptRow {
    std::string line;  // the encoder line as written, or the REM line that stands for it
    // The files of the encoder line: its input and output as the encoder
    // opens them, and its input as the interpreter echoes the line.
    std::string input;
    std::string output;
    std::string echoedInput;
    std::optional<SkippedRow> clash;  // left out: its output would overwrite another file of the list
    bool outputKept = false;          // left out: its output exists and the user keeps it
    bool endedBefore = false;         // left out: it ended in the interrupted run that this run finishes
    bool noRoom = false;              // left out: its output does not fit on its drive with the rows before it
    bool endedEarlier = false;        // left out: it ended in an earlier run of the batch this run follows
    bool secondTry = false;           // its line reads the input with the encoder's FFmpeg demuxer
    bool Converts() const { return !clash && !outputKept && !endedBefore && !noRoom && !endedEarlier; }
};

struct ConvertScript {
    std::vector<std::string> setUpLines;  // the code page line and the search path line
    std::vector<ScriptRow> rows;          // one a row of the list, in order
    // The settings' subtitle font file is missing: the installed font the
    // lines name instead (empty when it is there, or no font was found).
    std::string fontInstead;
    // Every line: the set-up lines, then the rows'.
    std::vector<std::string> Lines() const;
    // The bytes of the script: lines separated by CR LF, none after the last.
    std::string Text() const;
};

// The script for `entries`, with `outputFolder` (empty, or a folder that
// exists), `mark` and the program folder (without its final backslash). The
// code page line names the ANSI code page the script is written in. Files are
// told apart by `identify`.
ConvertScript BuildConvertScript(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                 const std::string& mark, const std::string& programFolder,
                                 const FileHeadReader& readFileHead = ReadFileHead,
                                 const FileIdentifier& identify = IdentifyByText);

// The same script's text; the rows left out go to `skipped` when it is given.
std::string BuildConvertScriptText(const std::vector<_tagVexiFileList>& entries, const std::string& outputFolder,
                                   const std::string& mark, const std::string& programFolder,
                                   const FileHeadReader& readFileHead = ReadFileHead,
                                   const FileIdentifier& identify = IdentifyByText,
                                   std::vector<SkippedRow>* skipped = nullptr);

// The rows left out because their output would overwrite another file of the list.
std::vector<SkippedRow> ClashingRows(const ConvertScript& script);

// Leaves out the converting rows at `rows` (indexes of the list; others are
// ignored): each line becomes a REM line saying that the row's output exists
// and is kept.
void KeepExistingOutputs(ConvertScript& script, const std::vector<std::size_t>& rows);

// The same, each line a REM line saying that the row ended in the run that
// was interrupted: a resumed run converts only the rest.
void LeaveOutEndedRows(ConvertScript& script, const std::vector<std::size_t>& rows);

// Leaves out every converting row but those at `rowsThatFit`: the user chose
// to convert only what fits on the output drives.
void LeaveOutRowsWithoutRoom(ConvertScript& script, const std::vector<std::size_t>& rowsThatFit);

// Each row at `rows` a REM line saying that the row ended in an earlier run
// of its batch: a run that follows converts only the rows that follow.
void LeaveOutRowsOfEarlierRuns(ConvertScript& script, const std::vector<std::size_t>& rows);

// The encoder line of a second try: the same line with the encoder's FFmpeg
// demuxer instead of its own readers (its AVI reader duplicates every frame of
// some Xvid files), and A-V sync corrected up to a whole second a frame, so
// that the picture of a variable-frame-rate source keeps its length.
std::string SecondTryLine(const std::string& line);

// Each converting row at `rows` (indexes of the list; others are ignored)
// gets its second try's line.
void MakeSecondTries(ConvertScript& script, const std::vector<std::size_t>& rows);
