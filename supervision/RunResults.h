// What became of each file of a run, and the one summary the user sees at
// its end. No Win32 here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class FileResult { Converted, Failed, Skipped, NotConverted };

// What became of one file of a run, and why.
struct FileVerdict {
    FileResult result = FileResult::NotConverted;
    // Its encoder ended with exit code 0, and what failed it was its output,
    // not the output's folder, disk or source: a second try may mend it.
    bool encoderEndedWell = false;
    std::string reason;             // in words the user reads; empty when converted
};

inline bool operator==(const FileVerdict& a, const FileVerdict& b) {
    return a.result == b.result && a.encoderEndedWell == b.encoderEndedWell && a.reason == b.reason;
}

// What was found at a file's output path once the run had ended.
struct OutputFacts {
    bool exists = false;
    std::uint64_t size = 0;
    bool writtenDuringRun = false;  // an output left by an earlier run proves nothing
    int seconds = 0;                // its duration as probed; 0 when unknown
};

// Two known durations, in whole seconds, within 2 % or 1 s of each other
// (whichever allows more).
bool DurationsAgree(int sourceSeconds, int outputSeconds);

// Failed when the file's encoder ended with an exit code other than 0,
// whatever its output looks like. Otherwise converted when the output exists,
// is not empty, was written by this run and, where both durations are known,
// they agree. `exitCode`: none when it is unknown.
FileResult JudgeOutput(int sourceSeconds, const OutputFacts& output, std::optional<std::uint32_t> exitCode);

// "converted", "failed", "skipped", "not converted": the words of the log.
const char* ResultWord(FileResult result);

struct RunTally {
    int converted = 0;
    int failed = 0;
    int skipped = 0;
    int notConverted = 0;
    std::vector<std::wstring> failedNames;  // file names, without their folders, as the user knows them
    std::vector<std::wstring> failedReasons;  // beside each name: why, or empty
    bool outputsUnchecked = false;  // the media library was not there to check the outputs
};

// Counts one file's result; a failed file by its name (without its folder) and its reason.
void CountResult(RunTally& tally, FileResult result, const std::wstring& fileName,
                 const std::wstring& reason = std::wstring());

// The summary's texts, as the string table or a language file has them. The
// summary is in UTF-16: it names files by their real names, which the code
// page may not hold.
struct SummaryTexts {
    std::wstring counts;        // "%1 converted, %2 failed, %3 skipped."
    std::wstring notConverted;  // "%1 not converted: the run was stopped before them."
    std::wstring failedFiles;   // "Failed: %1"
    std::wstring log;           // "The run's log: %1"
    std::wstring noLog;         // "The run's log could not be written: %1"
    std::wstring failedFile;    // "Failed: %1 (%2)": one file and its reason
    std::wstring unchecked;     // "The outputs could not be checked: ..."
};

// The lines of the summary: the counts, the files not converted, the failed
// files by name (the first ten; each on its own line with its reason when
// some have one), that the outputs could not be checked, and where the log is.
std::wstring BuildRunSummary(const RunTally& tally, const std::wstring& logPath, bool logWritten,
                             const SummaryTexts& texts);
