// The run journal of a program folder: what its latest run is doing, kept
// on disk so that after the program or the computer stopped in the middle,
// the next start knows which file was being converted and how the others
// ended; and, carried from run to run, which outputs an encoder finished
// with exit code 0. Its text and its reader; no Win32 here (the file itself:
// RunJournalFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/FileIdentity.h"
#include "supervision/RunResults.h"
#include "supervision/outputs/OutputStamp.h"

// Never more rows than the list holds, nor more finished outputs remembered.
constexpr std::size_t kMostJournalFiles = 1000;
constexpr std::size_t kMostCompletedOutputs = 1000;

enum class JournalFileState { Waiting, Running, Ended, Skipped };

// One row of the run: an encoder line of its script, or a row the script leaves out.
struct JournalFile {
    long row = -1;  // list row; -1 when the list holds no such file
    JournalFileState state = JournalFileState::Waiting;
    std::optional<std::uint32_t> exitCode;  // once ended, when known
    int sourceSeconds = 0;
    std::string input;
    std::string output;   // empty for a row the script leaves out, or one added during the run
    OutputStamp before;   // the output before the run started (without its id)
    // Its verdict when its encoder ended (converted or failed, and why);
    // none in journals written before outputs were checked.
    std::optional<FileVerdict> verdict;
    bool secondTry = false;  // its line is the file's second try of its batch (none in journals before them)
};

// An output whose encoder ended with exit code 0 and that the check found
// converted, as it was right then.
struct CompletedOutput {
    std::string path;
    FileId id;
    std::uint64_t size = 0;
    std::uint64_t writeTime = 0;
};

struct RunJournal {
    bool open = false;       // the run has not ended (or was cut off)
    bool resumable = false;  // Start's run: its files are the list's rows, in order
    // The process that answers for the run: the one that started it, or that
    // is asking whether to resume it. With its creation time, as ids are reused.
    std::uint32_t ownerProcess = 0;
    std::uint64_t ownerStart = 0;
    std::uint64_t runStart = 0;  // file time
    std::string jobName;         // the run's job, once it has one
    std::string scriptPath;
    // Where Start's run wrote: the output folder and the mark it was given
    // (a line of their own; a journal from before them has none).
    bool targetKnown = false;
    std::string outputFolder;
    std::string mark;
    std::vector<JournalFile> files;
    std::vector<CompletedOutput> completed;  // oldest first
    // Sources of this run sent to the Recycle Bin, each written down before it went.
    std::vector<std::string> recycled;
};

// The journal's whole file, framed (WrapKeptText).
std::string JournalBytes(const RunJournal& journal);

// The journal in `bytes`; false (and `journal` empty) when they are not a
// whole journal of this version: torn, empty, foreign or out of bounds.
bool ReadJournalBytes(const std::string& bytes, RunJournal& journal);

// Remembers `output` as finished well, in place of what was remembered of the
// same file or path; the oldest records go beyond kMostCompletedOutputs.
void RecordCompletedOutput(RunJournal& journal, const CompletedOutput& output);

// Forgets what was remembered of the file at `path`.
void ForgetCompletedOutput(RunJournal& journal, const std::string& path);

// True when `now` (with its id) is a file the journal saw finished well, unchanged since.
bool EndedWell(const RunJournal& journal, const OutputStamp& now);

// Where a run that did not end stood: the file being converted (1-based:
// those ended, plus one) of the files it converts. Rows it leaves out do not count.
struct JournalPosition {
    std::size_t fileNumber = 0;
    std::size_t fileCount = 0;
    bool AnyLeft() const { return fileNumber <= fileCount; }
};
JournalPosition PositionOf(const RunJournal& journal);
