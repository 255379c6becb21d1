// A run's journal as the run goes: written before the run starts (every file
// waiting), as each file starts and as it ends, and when the run ends; each
// time replaced whole, at file boundaries only. The finished outputs that
// earlier runs recorded are carried forward.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "supervision/BatchPlan.h"
#include "supervision/journal/RunJournal.h"
#include "supervision/journal/RunJournalSink.h"
#include "supervision/outputs/OutputStamp.h"

class RunJournalWriter : public RunJournalSink {
public:
    // The journal at `path`. `list`: the list's files when the run's rows
    // follow the list (Start), so that it can be resumed; empty for a chosen
    // script. `carried`: rows of an interrupted run that ended there, kept as
    // they ended (the script leaves them out).
    RunJournalWriter(std::string path, std::vector<std::string> list, std::vector<JournalFile> carried);

    // Start's run: the output folder and mark its script was written with,
    // which a resumed run writes with too. Before Begin.
    void RecordTarget(std::string outputFolder, std::string mark);

    // Before the run starts: its files, with their outputs as they are (`before`, by file of `plan`).
    void Begin(const BatchPlan& plan, const std::vector<OutputStamp>& before) override;
    void RunStarted(const std::string& jobName) override;
    // Rows added to the list during the run, at its end, waiting for a run
    // that follows this one (by their inputs and probed durations). Only a
    // journal whose rows are the list's keeps them.
    void AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>& durations) override;
    void FileStarted(std::size_t file) override;
    // Its encoder has ended and its output is judged; an output its encoder
    // finished with exit code 0 and the check found converted is recorded as finished well.
    void FileEnded(std::size_t file, std::optional<std::uint32_t> exitCode, const std::string& output,
                   const FileVerdict& verdict) override;
    // Its verdict has its reason now (its encoder's last error line).
    void FileVerdictGiven(std::size_t file, const FileVerdict& verdict) override;
    // A converted file's output has taken its source's dates: remembered as it is now.
    void OutputRedated(const std::string& output) override;
    // Written down before `source` goes to the Recycle Bin.
    void SourceToRecycleBin(const std::string& source) override;
    // The run is over; `removed`: the outputs it removed.
    void RunEnded(const std::vector<std::string>& removed) override;

    // False while the latest write has failed (each change tries again).
    bool Written() const override { return written_; }
    const std::string& Path() const override { return path_; }

private:
    JournalFile* FileOf(std::size_t file);
    void Save();

    std::string path_;
    std::vector<std::string> list_;
    std::vector<JournalFile> carried_;
    RunJournal journal_;
    std::vector<std::size_t> entryOfFile_;  // the journal's entry of each file of the plan
    bool written_ = true;
};
