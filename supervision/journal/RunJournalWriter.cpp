/*
 * Holds the run's journal in memory and, after a change, writes all of it to path_ through Save.
 * Begin takes over the finished outputs from the file already there, lays out the rows and fills
 * entryOfFile_, which the per-file calls use to turn a plan index into a journal entry. Until
 * Begin has run that map is empty, so FileStarted and FileVerdictGiven do nothing. RunEnded marks
 * the journal closed.
 */
#include "supervision/journal/RunJournalWriter.h"

#include <algorithm>
#include <utility>

#include "supervision/journal/RunJournalFile.h"
#include "supervision/outputs/OutputFiles.h"

RunJournalWriter::RunJournalWriter(std::string path, std::vector<std::string> list, std::vector<JournalFile> carried)
    : path_(std::move(path)), list_(std::move(list)), carried_(std::move(carried)) {}

// Changes memory alone; the target reaches the disk with the Save that ends Begin.
void RunJournalWriter::RecordTarget(std::string outputFolder, std::string mark) {
    journal_.targetKnown = true;
    journal_.outputFolder = std::move(outputFolder);
    journal_.mark = std::move(mark);
}

void RunJournalWriter::Begin(const BatchPlan& plan, const std::vector<OutputStamp>& before) {
    RunJournal earlier;
    // Must come before the first Save, which replaces this file and its finished outputs. When
    // nothing can be loaded, `earlier` is empty and the run starts with none remembered.
    LoadRunJournal(path_, earlier);
    journal_.completed = std::move(earlier.completed);
    journal_.open = true;
    MakeThisProcessOwner(journal_);
    journal_.runStart = FileTimeNow();
    journal_.scriptPath = plan.scriptPath;

    std::vector<JournalFile> files;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& planned = plan.files[i];
        JournalFile file;
        file.row = planned.row;
        file.sourceSeconds = planned.sourceSeconds;
        file.input = planned.input;
        file.output = planned.output;
        file.secondTry = planned.secondTry;
        if (i < before.size()) file.before = before[i];
        files.push_back(file);
    }
    // Start's rows are the list's: one entry a row, those the script leaves
    // out among them, so that the list can come back whole.
    journal_.resumable = !list_.empty() && list_.size() <= kMostJournalFiles;
    if (journal_.resumable) {
        // The plan turned round: for each list row, the index of its file, or -1 when the script
        // leaves the row out. With three rows and files for rows 0 and 2 this is {0, -1, 1},
        // giving three entries and entryOfFile_ {0, 2}. A row outside the list, or claimed by two
        // files, has no such layout and makes the journal not resumable.
        std::vector<long> fileOfRow(list_.size(), -1);
        for (std::size_t i = 0; i < files.size(); ++i) {
            const long row = files[i].row;
            if (row < 0 || static_cast<std::size_t>(row) >= list_.size() || fileOfRow[row] >= 0) {
                journal_.resumable = false;
                break;
            }
            fileOfRow[row] = static_cast<long>(i);
        }
        if (journal_.resumable) {
            entryOfFile_.assign(files.size(), 0);
            for (std::size_t row = 0; row < list_.size(); ++row) {
                JournalFile entry;
                if (fileOfRow[row] >= 0) {
                    entry = files[static_cast<std::size_t>(fileOfRow[row])];
                    entryOfFile_[static_cast<std::size_t>(fileOfRow[row])] = row;
                } else {
                    entry.row = static_cast<long>(row);
                    entry.state = JournalFileState::Skipped;
                    entry.input = list_[row];
                    // A carried row replaces the skipped entry whole, so its ended state, exit
                    // code and verdict survive into this run's journal.
                    for (const JournalFile& ended : carried_) {
                        if (ended.row == entry.row) entry = ended;
                    }
                }
                journal_.files.push_back(entry);
            }
        }
    }
    // Entries follow the plan here. Files past the cap keep their place in entryOfFile_ but have
    // no entry, which FileOf answers with null.
    if (!journal_.resumable) {
        journal_.files = files;
        if (journal_.files.size() > kMostJournalFiles) journal_.files.resize(kMostJournalFiles);
        entryOfFile_.clear();
        for (std::size_t i = 0; i < files.size(); ++i) entryOfFile_.push_back(i);
    }
    Save();
}

// Null for a file without an entry. The pointer is into journal_.files, so it must not be kept
// across AddWaitingRows, which can move the vector.
JournalFile* RunJournalWriter::FileOf(std::size_t file) {
    if (file >= entryOfFile_.size() || entryOfFile_[file] >= journal_.files.size()) return nullptr;
    return &journal_.files[entryOfFile_[file]];
}

void RunJournalWriter::RunStarted(const std::string& jobName) {
    journal_.jobName = jobName;
    Save();
}

void RunJournalWriter::AddWaitingRows(const std::vector<std::string>& inputs, const std::vector<int>& durations) {
    if (!journal_.resumable) return;
    for (std::size_t i = 0; i < inputs.size() && journal_.files.size() < kMostJournalFiles; ++i) {
        JournalFile entry;
        // A resumable journal has one entry a row, so its size is the next row number: after rows
        // 0 to 2, the first added is row 3. It gets no place in entryOfFile_, as this run's plan
        // does not convert it.
        entry.row = static_cast<long>(journal_.files.size());
        entry.input = inputs[i];
        entry.sourceSeconds = i < durations.size() ? durations[i] : 0;
        journal_.files.push_back(entry);
        list_.push_back(inputs[i]);
    }
    Save();
}

void RunJournalWriter::FileStarted(std::size_t file) {
    JournalFile* entry = FileOf(file);
    if (entry == nullptr) return;
    entry->state = JournalFileState::Running;
    Save();
}

void RunJournalWriter::FileEnded(std::size_t file, std::optional<std::uint32_t> exitCode, const std::string& output,
                                 const FileVerdict& verdict) {
    JournalFile* entry = FileOf(file);
    if (entry != nullptr) {
        entry->state = JournalFileState::Ended;
        entry->exitCode = exitCode;
        entry->verdict = verdict;
    }
    // Outside the null check on purpose: a file beyond the row cap can still have its output
    // remembered.
    if (exitCode && *exitCode == 0 && verdict.result == FileResult::Converted) {
        // The encoder has closed its output: this is the file as it finished it.
        const OutputStamp stamp = StampFile(output, true);
        if (stamp.exists && stamp.id) RecordCompletedOutput(journal_, {output, *stamp.id, stamp.size, stamp.writeTime});
    }
    Save();
}

void RunJournalWriter::FileVerdictGiven(std::size_t file, const FileVerdict& verdict) {
    JournalFile* entry = FileOf(file);
    if (entry == nullptr) return;
    entry->verdict = verdict;
    Save();
}

// Only an output remembered as finished well: "skip existing" would take it
// for another file once its write time is its source's.
void RunJournalWriter::OutputRedated(const std::string& output) {
    const OutputStamp stamp = StampFile(output, true);
    if (!stamp.exists || !stamp.id) return;
    // Matched by file id, since the dates have just changed and the record still holds the old
    // write time.
    const bool remembered = std::any_of(journal_.completed.begin(), journal_.completed.end(),
                                        [&](const CompletedOutput& done) { return done.id == *stamp.id; });
    if (!remembered) return;
    RecordCompletedOutput(journal_, {output, *stamp.id, stamp.size, stamp.writeTime});
    Save();
}

void RunJournalWriter::SourceToRecycleBin(const std::string& source) {
    // Saved before returning, so the caller can move the source once this is done. Past the cap
    // the source is not listed.
    if (journal_.recycled.size() < kMostJournalFiles) journal_.recycled.push_back(source);
    Save();
}

void RunJournalWriter::RunEnded(const std::vector<std::string>& removed) {
    // An output that was removed must not be taken for one finished well by a later run.
    for (const std::string& output : removed) ForgetCompletedOutput(journal_, output);
    journal_.open = false;
    Save();
}

void RunJournalWriter::Save() {
    // A failure is only noted. Since the whole journal is written each time, the next write that
    // succeeds also brings in what this one missed.
    written_ = SaveRunJournal(path_, journal_);
}
