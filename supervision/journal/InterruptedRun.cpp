/*
 * Settles a run whose journal is still open though nothing carries it on. Finding it fills the
 * caller's journal object, and the later steps change that same object and write it back to the
 * same path. Dropping and resuming both remove what unfinished rows left through one remover that
 * knows every row, and strike each removed output from the completed ones before the journal is
 * saved, so record and disk agree.
 */
#include "supervision/journal/InterruptedRun.h"

#include <windows.h>

#include "base/Handles.h"
#include "supervision/FolderRun.h"
#include "supervision/RunLog.h"
#include "supervision/journal/RunJournalFile.h"
#include "supervision/outputs/OutputFiles.h"
#include "supervision/outputs/OutputRemover.h"

namespace {

// A process of the run is still going: in its own job (which another window
// watching it keeps), or in the folder's run as the windows publish it.
bool IsRunGoing(const RunJournal& journal) {
    if (IsFolderRunGoing()) return true;
    if (journal.jobName.empty()) return false;
    const UniqueHandle job(::OpenJobObjectA(JOB_OBJECT_QUERY, FALSE, journal.jobName.c_str()));
    // A job can outlive its processes while some handle keeps it open, so opening it proves
    // nothing; only a count above 0 does.
    return job && ActiveProcessCount(job.get()) > 0;
}

// The removal rule over the journal's rows: never a source, never another row's output.
OutputRemover RemoverOf(const RunJournal& journal) {
    // Filled in journal order, because the callers pass Remove the index of the row in
    // `journal.files`.
    std::vector<std::string> sources;
    std::vector<std::string> outputs;
    for (const JournalFile& file : journal.files) {
        sources.push_back(file.input);
        outputs.push_back(file.output);
    }
    return OutputRemover(std::move(sources), outputs);
}

}  // namespace

bool FindInterruptedRun(const std::string& journalPath, RunJournal& journal) {
    // The order matters: the later checks read the journal just loaded, and a closed one ends the
    // test before any process is looked up.
    return LoadRunJournal(journalPath, journal) && journal.open && !IsOwnerRunning(journal) && !IsRunGoing(journal);
}

bool ClaimInterruptedRun(const std::string& journalPath, RunJournal& journal) {
    MakeThisProcessOwner(journal);
    return SaveRunJournal(journalPath, journal);
}

void CloseInterruptedRun(const std::string& journalPath, RunJournal& journal) {
    journal.open = false;
    SaveRunJournal(journalPath, journal);
}

void DropInterruptedRun(const std::string& journalPath, RunJournal& journal) {
    OutputRemover remover = RemoverOf(journal);
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        const JournalFile& file = journal.files[i];
        // Waiting rows had not started and Ended rows keep their outputs, so neither is touched.
        if (file.state != JournalFileState::Running) continue;
        bool removed = false;
        remover.Remove(i, file.before, removed);
        if (removed) ForgetCompletedOutput(journal, file.output);
    }
    CloseInterruptedRun(journalPath, journal);
}

ResumedRows ResumeInterruptedRun(const std::string& journalPath, RunJournal& journal) {
    ResumedRows resumed;
    OutputRemover remover = RemoverOf(journal);
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        const JournalFile& file = journal.files[i];
        // A row of -1 would turn into a huge index in the cast, so it is left out.
        if (file.secondTry && file.row >= 0) resumed.secondTries.push_back(static_cast<std::size_t>(file.row));
        FileVerdict judged;
        if (file.state == JournalFileState::Skipped) {
            judged.result = FileResult::Skipped;
        } else if (file.state == JournalFileState::Ended && file.verdict) {
            judged = *file.verdict;
            resumed.ended.push_back(file);
        } else if (file.state == JournalFileState::Ended) {
            // Without a stored verdict, the output as it is now is judged together with the
            // recorded exit code.
            const OutputFacts facts = ReadOutputFacts(file.output, file.sourceSeconds, journal.runStart);
            judged.result = JudgeOutput(file.sourceSeconds, facts, file.exitCode);
            judged.encoderEndedWell = file.exitCode == 0U;
            resumed.ended.push_back(file);
        }
        const FileResult result = judged.result;
        const bool ended = result != FileResult::NotConverted;
        if (ended) {
            resumed.results.emplace_back(file.row, judged);
            resumed.logText += LogResultLine(ResultWord(result), file.input, file.output, judged.reason);
        }
        // All other rows go on to removal: a failed Ended row as well as Running and Waiting ones.
        if (result == FileResult::Converted || result == FileResult::Skipped) continue;
        bool removed = false;
        const RemovalDecision verdict = remover.Remove(i, file.before, removed);
        if (verdict == RemovalDecision::NothingThere) continue;
        // Logged only here, so an unfinished row with nothing at its output leaves no line at all.
        if (!ended) resumed.logText += LogResultLine(ResultWord(result), file.input, file.output);
        resumed.logText += LogRemovalLine(verdict, removed, file.output);
        if (removed) ForgetCompletedOutput(journal, file.output);
    }
    if (!resumed.logText.empty()) {
        resumed.logText = "Resumed the interrupted run; its rows so far:\r\n" + resumed.logText + "\r\n";
    }
    SaveRunJournal(journalPath, journal);
    return resumed;
}
