// What a run tells its journal as it goes, at file boundaries: the batch
// monitor's side of it. RunJournalWriter keeps it in the journal file. No
// Win32 here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "supervision/BatchPlan.h"
#include "supervision/RunResults.h"
#include "supervision/outputs/OutputStamp.h"

class RunJournalSink {
public:
    virtual ~RunJournalSink() = default;

    // Before the run starts: its files, with their outputs as they are (`before`, by file of `plan`).
    virtual void Begin(const BatchPlan& plan, const std::vector<OutputStamp>& before) = 0;
    virtual void RunStarted(const std::string& jobName) = 0;
    // Rows added to the list during the run, at its end, waiting for a run
    // that follows this one (by their inputs and probed durations).
    virtual void AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>& durations) = 0;
    virtual void FileStarted(std::size_t file) = 0;
    // Its encoder has ended and its output is judged.
    virtual void FileEnded(std::size_t file, std::optional<std::uint32_t> exitCode, const std::string& output,
                           const FileVerdict& verdict) = 0;
    // Its verdict has its reason now (its encoder's last error line).
    virtual void FileVerdictGiven(std::size_t file, const FileVerdict& verdict) = 0;
    // A converted file's output has taken its source's dates.
    virtual void OutputRedated(const std::string& output) = 0;
    // Told before `source` goes to the Recycle Bin.
    virtual void SourceToRecycleBin(const std::string& source) = 0;
    // The run is over; `removed`: the outputs it removed.
    virtual void RunEnded(const std::vector<std::string>& removed) = 0;

    // False while the latest write has failed.
    virtual bool Written() const = 0;
    virtual const std::string& Path() const = 0;
};
