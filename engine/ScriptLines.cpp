#include "engine/ScriptLines.h"

#include "base/AnsiText.h"
#include "engine/EncoderInterface.h"

namespace {

// Where each line's text starts and ends (its line end not included): lines
// end at LF, and a CR right before it belongs to the line end.
struct LineSpan {
    std::size_t start;
    std::size_t end;
};

std::vector<LineSpan> LineSpans(const std::string& text) {
    std::vector<LineSpan> spans;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        std::size_t end = lf == std::string::npos ? text.size() : lf;
        if (end > start && text[end - 1] == '\r') --end;
        spans.push_back({start, end});
        if (lf == std::string::npos) return spans;
        start = lf + 1;
    }
}

// The text of the double-quoted argument that opens at or after `from`; empty
// when there is none. `after` receives the position behind its closing quote.
std::string QuotedAfter(const std::string& line, std::size_t from, std::size_t& after) {
    const std::size_t open = line.find('"', from);
    if (open == std::string::npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return {};
    after = close + 1;
    return line.substr(open + 1, close - open - 1);
}

// The interpreter reads "%%" as one percent sign.
std::string AsInterpreted(std::string text) {
    ReplaceAll(text, "%%", "%");
    return text;
}

// The script doubles a pair of backslashes (a network path's start); the file
// system reads the pair.
std::string AsFilePath(std::string text) {
    ReplaceAll(text, "\\\\\\\\", "\\\\");
    return text;
}

bool IsRemark(const std::string& line) {
    std::size_t pos = line.find_first_not_of(" \t@");
    if (pos == std::string::npos) return false;
    const std::string word = ToUpperAnsi(line.substr(pos, 4));
    return word == "REM" || word == "REM " || word == "REM\t";
}

ScriptLine ReadLine(const std::string& line) {
    ScriptLine read;
    if (IsRemark(line)) {
        read.kind = ScriptLine::Kind::Remark;
        return read;
    }
    // CR, LF and the double quote never are the second byte of a double-byte
    // character, so plain byte searches find only real ones.
    const std::string upper = ToUpperAnsi(line);
    const std::string encoderEnd = std::string(kEncoderNameUpper) + "\"";
    const std::size_t name = FindText(upper, encoderEnd);
    if (name == std::string::npos) return read;
    std::size_t afterInput = 0;
    const std::string input = QuotedAfter(line, name + encoderEnd.size(), afterInput);
    if (afterInput == 0) return read;
    const std::size_t option = FindText(line, " -o \"", afterInput);
    std::size_t afterOutput = 0;
    const std::string output = option == std::string::npos ? std::string() : QuotedAfter(line, option + 4, afterOutput);
    read.kind = ScriptLine::Kind::Encoder;
    read.echoedInput = AsInterpreted(input);
    read.input = AsFilePath(read.echoedInput);
    read.output = AsFilePath(AsInterpreted(output));
    return read;
}

}  // namespace

std::vector<std::string> SplitScriptLines(const std::string& script) {
    std::vector<std::string> lines;
    for (const LineSpan& span : LineSpans(script)) lines.push_back(script.substr(span.start, span.end - span.start));
    return lines;
}

std::vector<ScriptLine> ReadScriptLines(const std::string& script) {
    std::vector<ScriptLine> lines;
    for (const std::string& line : SplitScriptLines(script)) lines.push_back(ReadLine(line));
    return lines;
}
