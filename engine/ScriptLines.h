// A batch script as the interpreter will run it (Run command line's chosen
// script): which of its lines run the encoder, and on which files.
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
