// The last run of this program folder when it did not end (the program or
// the computer stopped in its middle), as its journal tells it: found once
// at start, and either resumed or closed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "supervision/RunResults.h"
#include "supervision/journal/RunJournal.h"

// True when the journal at `journalPath` is open, no process of its run is
// going (its job, or the folder's run) and no running process answers for
// it. `journal` then holds it.
bool FindInterruptedRun(const std::string& journalPath, RunJournal& journal);

// This process answers for the run from now on, so that no other window of
// the folder asks about it too. False when the journal could not be written.
bool ClaimInterruptedRun(const std::string& journalPath, RunJournal& journal);

// The run is not resumed: its journal is closed, and the outputs stay as
// they are (an unfinished one is incomplete, so it is never skipped).
void CloseInterruptedRun(const std::string& journalPath, RunJournal& journal);

// The user chose not to resume: what the rows that were converting left at
// their outputs (never complete) is removed by the removal rule, as Stop
// would have; every other output stays. Then the journal is closed.
void DropInterruptedRun(const std::string& journalPath, RunJournal& journal);

// What a resumed run takes over from the interrupted one, or a run that
// follows another of its batch from the runs before it.
struct ResumedRows {
    std::vector<JournalFile> ended;                    // the rows that ended there, as they ended
    std::vector<std::pair<long, FileVerdict>> results;  // what the ended and left-out rows came to, and why
    std::vector<std::size_t> secondTries;              // rows whose second try was made or under way there
    std::string logText;                               // what the resume did, for the new run's log
    bool followsRun = false;  // the same batch goes on: its log, progress and summary are the batch's
};

// Resuming: each row that ended keeps the verdict its run gave it (a journal
// of before the output check: judged by its exit code and its output as it is now); what the rows that did not finish left at
// their outputs is removed by the removal rule, and forgotten among the
// finished outputs (the journal at `journalPath` is saved so). Only for a
// journal whose rows are the list's.
ResumedRows ResumeInterruptedRun(const std::string& journalPath, RunJournal& journal);
