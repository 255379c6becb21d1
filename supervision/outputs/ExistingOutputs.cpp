#include "supervision/outputs/ExistingOutputs.h"

#include <optional>

#include "supervision/journal/OutputCompleteness.h"
#include "supervision/journal/RunJournalFile.h"
#include "supervision/outputs/OutputCheck.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/outputs/OutputInspection.h"

std::vector<ExistingOutput> FindExistingOutputs(const BatchPlan& plan, const std::string& journalPath) {
    std::vector<ExistingOutput> existing;
    std::optional<RunJournal> journal;  // read once, when a duration leaves the question open
    for (const PlannedFile& file : plan.files) {
        if (file.row < 0) continue;
        const OutputStamp stamp = StampFile(file.output, true);
        if (!stamp.exists) continue;
        // The same check a run gives an output its encoder finished: an
        // output it would refuse is never skipped. The write time proves
        // nothing here, and nothing around the file counts.
        bool reportAsked = false;
        OutputFindings found = InspectOutput(file.output, 0, reportAsked);
        found.writtenDuringRun = true;
        const bool passes =
            CheckOutput({file.sourceSeconds, file.sourceHasSound, file.sourceHasVideo, reportAsked}, file.expected, found)
                .Converted();
        const int seconds = static_cast<int>(found.report.videoSeconds);
        bool endedWell = false;
        if (passes && (file.sourceSeconds <= 0 || seconds <= 0)) {
            if (!journal) LoadRunJournal(journalPath, journal.emplace());
            endedWell = EndedWell(*journal, stamp);
        }
        existing.push_back(
            {file.row, file.output, passes && IsOutputComplete(file.sourceSeconds, seconds, stamp, endedWell)});
    }
    return existing;
}
