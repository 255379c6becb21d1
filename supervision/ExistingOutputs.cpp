/*
 * Stamps each planned output on disk, then has it judged by its probed duration against the
 * source's, or by the journal's record where either duration is missing.
 */
#include "supervision/ExistingOutputs.h"

#include <optional>

#include "media/MediaProbe.h"
#include "supervision/OutputCompleteness.h"
#include "supervision/OutputFiles.h"
#include "supervision/RunJournalFile.h"

std::vector<ExistingOutput> FindExistingOutputs(const BatchPlan& plan, const std::string& journalPath) {
    std::vector<ExistingOutput> existing;
    std::optional<RunJournal> journal;  // read once, when a duration leaves the question open
    for (const PlannedFile& file : plan.files) {
        if (file.row < 0) continue;
        const OutputStamp stamp = StampFile(file.output, true);
        if (!stamp.exists) continue;
        // The probe only where there is a duration to compare with.
        const int seconds = file.sourceSeconds > 0 && stamp.size > 0 ? ReadReportedDuration(file.output) : 0;
        bool endedWell = false;
        // An empty output is not probed, so its 0 seconds leads here even when the source's
        // duration is known.
        if (file.sourceSeconds <= 0 || seconds <= 0) {
            // The optional is filled before the load runs, so a failed load is not repeated for
            // later files.
            if (!journal) LoadRunJournal(journalPath, journal.emplace());
            endedWell = EndedWell(*journal, stamp);
        }
        existing.push_back({file.row, file.output, IsOutputComplete(file.sourceSeconds, seconds, stamp, endedWell)});
    }
    return existing;
}
