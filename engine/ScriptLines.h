// A batch script read back: which of its lines run the encoder and on which
// files, and rows of the list turned into REM lines before the script runs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct ScriptLine {
    enum class Kind { Encoder, Remark, Other };
    Kind kind = Kind::Other;
    // Encoder lines: the input as the interpreter echoes the line (each "%%"
    // read as "%"), and the input and output files as the encoder opens them.
    std::string echoedInput;
    std::string input;
    std::string output;
};

// The text of every line of `script` (lines end in CR LF or LF), in order,
// without its line end.
std::vector<std::string> SplitScriptLines(const std::string& script);

// Every line of `script` (lines end in CR LF or LF), in order. An encoder line
// is one whose encoder path (in double quotes) is followed by the quoted input
// and, after "-o", the quoted output.
std::vector<ScriptLine> ReadScriptLines(const std::string& script);

// `script` written for `rowCount` rows of the list (its last `rowCount` lines,
// one a row) with the lines of `rows` replaced by REM lines saying that the
// row's output exists and is kept. Other lines keep their bytes.
std::string SkipRowsWithExistingOutput(const std::string& script, std::size_t rowCount,
                                       const std::vector<std::size_t>& rows);

// The same, the REM lines saying that the row ended in the run that was
// interrupted (a resumed run converts only the rest).
std::string SkipRowsEndedBefore(const std::string& script, std::size_t rowCount, const std::vector<std::size_t>& rows);
