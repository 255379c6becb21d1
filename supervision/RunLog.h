// The text of a run's log: what the run printed, kept in sections (what came
// before the first file, then one section a file) so that files converted side
// by side never mix their lines; each file's start, end and exit result; the
// results at the end. The encoder's per-frame lines are kept as a console
// shows them: the last status line of a stretch, and a count of the frames it
// skipped. No Win32 here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class LogSection {
public:
    // Past this, a section keeps only the count of its further lines: a file
    // that prints a message for every frame cannot fill the disk or the memory.
    static constexpr std::size_t kKeptBytes = 1 << 20;

    // One line as read (its line end, if any, is dropped). Empty lines are left out.
    void AddLine(const std::string& line);
    // The section's text so far, each line ended by CR LF; the section is empty afterwards.
    std::string TakeText();

private:
    void Keep(const std::string& line);
    void KeepHeldLines();

    std::string text_;
    std::string heldStatus_;
    int skippedFrames_ = 0;
    std::size_t leftOut_ = 0;
};

// The first lines of the log.
std::string LogHeading(const std::string& scriptPath, const std::string& startTime);

// The lines that open a file's section: its number, input, output and start
// time, and with several lanes the number of the lane that converted it (0: one lane).
std::string LogFileHeading(std::size_t number, std::size_t count, const std::string& input,
                           const std::string& output, const std::string& startTime, std::size_t lane = 0);

// With several lanes, the line in front of what a lane's interpreter printed
// before its first file: its number and its script.
std::string LogLaneHeading(std::size_t lane, std::size_t count, const std::string& script);

// The line in front of the encoder's error output within a file's section.
std::string LogErrorHeading();

// The line that closes a file's section. `exitCode` is empty when it is unknown.
std::string LogFileEnding(const std::string& endTime, const std::string& exitCode);

// The line after a file's ending: how long the check of its output took, and
// what it found ("converted", or why not).
std::string LogCheckLine(double milliseconds, const std::string& finding);

// One line of the results at the end of the log, with a failed file's reason.
std::string LogResultLine(const char* resultWord, const std::string& input, const std::string& output,
                          const std::string& reason = std::string());
