// What is done with a file once its result is "converted": its output takes
// its source's dates, and its source goes to the Recycle Bin, as the run's
// settings ask. Runs on whichever thread decides the file's result.
#pragma once

#include <string>

#include "supervision/BatchPlan.h"
#include "supervision/journal/RunJournalSink.h"
#include "supervision/outputs/ConvertedSource.h"

// Taken from the settings when the run starts.
struct ConvertedFileSteps {
    bool keepDates = false;
    bool recycleSource = false;
};

struct ConvertedFileReport {
    std::string log;  // lines for the run's log
    SourceFate fate = SourceFate::Stays;
    bool moved = false;  // the source is in the Recycle Bin now
};

// For a file whose output has its final name and has passed the result rule.
// A date that cannot be set is only logged. The journal (may be null) records
// a move before it is made.
ConvertedFileReport FinishConvertedFile(const PlannedFile& file, const ConvertedFileSteps& steps,
                                        RunJournalSink* journal);
