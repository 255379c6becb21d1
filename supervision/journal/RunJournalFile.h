// The run journal's file: where it lives (beside the other files the program
// keeps, one per program folder), reading it and replacing it whole; and the
// process that answers for the run it records.
#pragma once

#include <cstdint>
#include <string>

#include "supervision/journal/RunJournal.h"

// KeptFilePath(".journal"); empty when the user has no data folder.
std::string RunJournalPath();

// The journal at `path`; false, and `journal` empty, when there is none or
// it is no whole journal (a torn or foreign file is never read as one).
bool LoadRunJournal(const std::string& path, RunJournal& journal);

// Replaces the journal at `path` whole, flushed. False when it could not.
bool SaveRunJournal(const std::string& path, const RunJournal& journal);

// This process answers for the journal's run from now on.
void MakeThisProcessOwner(RunJournal& journal);

// True while the process that answers for the journal's run is running.
bool IsOwnerRunning(const RunJournal& journal);
