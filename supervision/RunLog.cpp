/*
 * Builds the log's text as CR LF lines and returns it as strings. A LogSection takes lines one at
 * a time, holds back status and skipped-frame lines, and adds them in short form once an ordinary
 * line arrives or the text is taken. The free functions format headings, endings and results from
 * their arguments alone and share no state with a section.
 */
#include "supervision/RunLog.h"

#include <cstdio>

#include "engine/EncoderInterface.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The compared length is fixed at four, so the prefix must have exactly four characters to match;
// a shorter line never does.
bool IsStatusLine(const std::string& line) { return line.compare(0, 4, kEncoderStatusPrefix) == 0; }

}  // namespace

void LogSection::AddLine(const std::string& line) {
    std::size_t length = line.size();
    while (length > 0 && (line[length - 1] == '\r' || line[length - 1] == '\n')) --length;
    if (length == 0) return;
    const std::string text = line.substr(0, length);
    if (IsStatusLine(text)) {
        heldStatus_ = text;
        return;
    }
    if (text == kEncoderSkippingFrame) {
        ++skippedFrames_;
        return;
    }
    // Held lines go first, so the summary of a stretch stands before the message that ended it.
    KeepHeldLines();
    Keep(text);
}

std::string LogSection::TakeText() {
    KeepHeldLines();
    // Added without the size check, so the note appears even when the section is full.
    if (leftOut_ > 0) {
        text_ += "(" + std::to_string(leftOut_) + " more lines left out)" + kLineEnd;
        leftOut_ = 0;
    }
    std::string text;
    text.swap(text_);
    return text;
}

void LogSection::Keep(const std::string& line) {
    // Line ends are not counted here, and a short line may still fit after a longer one was left
    // out.
    if (text_.size() + line.size() > kKeptBytes) {
        ++leftOut_;
        return;
    }
    text_ += line + kLineEnd;
}

void LogSection::KeepHeldLines() {
    // The status comes before the count, whichever arrived last.
    if (!heldStatus_.empty()) Keep(heldStatus_);
    heldStatus_.clear();
    if (skippedFrames_ > 0) {
        Keep(std::string(kEncoderSkippingFrame) + " (" + std::to_string(skippedFrames_) + " times)");
    }
    skippedFrames_ = 0;
}

std::string LogHeading(const std::string& scriptPath, const std::string& startTime) {
    return std::string("Vexi Video Engine: ") + scriptPath + kLineEnd + "Run started " + startTime + kLineEnd +
           kLineEnd;
}

std::string LogFileHeading(std::size_t number, std::size_t count, const std::string& input,
                           const std::string& output, const std::string& startTime, std::size_t lane) {
    const std::string inLane = lane > 0 ? " (lane " + std::to_string(lane) + ")" : std::string();
    return kLineEnd + std::string("=== File ") + std::to_string(number) + " of " + std::to_string(count) + inLane +
           ": " + input + kLineEnd + "Output: " + output + kLineEnd + "Started " + startTime + kLineEnd;
}

std::string LogLaneHeading(std::size_t lane, std::size_t count, const std::string& script) {
    return std::string("--- Lane ") + std::to_string(lane) + " of " + std::to_string(count) + ": " + script + kLineEnd;
}

std::string LogErrorHeading() { return std::string("Error output:") + kLineEnd; }

std::string LogFileEnding(const std::string& endTime, const std::string& exitCode) {
    return "Ended " + endTime + ", exit code " + (exitCode.empty() ? std::string("unknown") : exitCode) + kLineEnd;
}

std::string LogCheckLine(double milliseconds, const std::string& finding) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", milliseconds);
    return std::string("Output checked in ") + time + " ms: " + finding + kLineEnd;
}

std::string LogResultLine(const char* resultWord, const std::string& input, const std::string& output,
                          const std::string& reason) {
    std::string line = std::string("  ") + resultWord;
    // Pads to 16 characters so the inputs line up: a nine-letter word gets five spaces, and one
    // over 14 is cut.
    line.resize(16, ' ');
    return line + input + (output.empty() ? std::string() : " -> " + output) +
           (reason.empty() ? std::string() : ": " + reason) + kLineEnd;
}
