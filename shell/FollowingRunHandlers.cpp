// The main window's side of a batch of several runs: rows added during a run
// wait for the run that follows it, and when a run's last row has ended by
// itself, a run follows, as Start would start it, for the waiting rows and a
// second try of each file whose output failed the check after a clean exit.
#include <algorithm>
#include <string>
#include <vector>

#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "engine/ConvertScript.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/BatchMonitor.h"
#include "supervision/FolderRun.h"
#include "supervision/FollowingRun.h"
#include "supervision/journal/InterruptedRun.h"
#include "supervision/journal/RunJournal.h"
#include "supervision/journal/RunJournalFile.h"

void CVexiVideoDlg::NoteAddedRows() {
    if (!m_run.Batch() || !m_batchCanFollow) return;
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    std::vector<std::string> inputs;
    std::vector<int> durations;
    for (std::size_t row = m_notedRows; row < entries.size(); ++row) {
        m_fileList.ShowWaiting(static_cast<long>(row), LoadLocalText(IDS_RESULT_WAITING));
        inputs.push_back(entries[row].sListFilePath);
        durations.push_back(entries[row].iListPlayTime);
    }
    m_notedRows = entries.size();
    if (!inputs.empty()) m_run.Batch()->AddWaitingRows(inputs, durations);
}

bool CVexiVideoDlg::StartFollowingRun(const BatchOutcome& outcome) {
    for (const auto& [row, verdict] : outcome.rows) ShowResult(row, verdict);
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    const FollowingRows follow = RowsThatFollow(outcome.rows, m_triedAgain, m_batchRows, entries.size());
    if (!follow.Any()) return false;
    const auto triedAgain = [&](long row) {
        return std::count(follow.secondTries.begin(), follow.secondTries.end(), static_cast<std::size_t>(row)) > 0;
    };

    // The following run takes over what the batch's runs ended so far, but for the rows tried again.
    ResumedRows earlier;
    earlier.followsRun = true;
    for (const auto& ended : m_carriedResults) {
        if (!triedAgain(ended.first)) earlier.results.push_back(ended);
    }
    for (std::size_t i = 0; i < outcome.rows.size(); ++i) {
        const auto& [row, verdict] = outcome.rows[i];
        if (triedAgain(row)) {
            // The log is in English, as the check's own words for the reason are.
            const std::string reason = i < outcome.logReasons.size() ? outcome.logReasons[i] : std::string();
            earlier.logText += LogSecondTryLine(entries[static_cast<std::size_t>(row)].sListFilePath, reason);
        } else {
            earlier.results.emplace_back(row, verdict);
        }
    }
    // Their journal entries go on into the following run's, so that a resume after a power cut knows them.
    RunJournal journal;
    if (LoadRunJournal(RunJournalPath(), journal) && journal.resumable) {
        for (const auto& ended : earlier.results) {
            const std::size_t row = static_cast<std::size_t>(ended.first);
            if (ended.first >= 0 && row < journal.files.size() && journal.files[row].state == JournalFileState::Ended) {
                earlier.ended.push_back(journal.files[row]);
            }
        }
    }
    if (!earlier.logText.empty()) earlier.logText += "\r\n";

    ConvertScript script;
    const std::shared_ptr<BatchMonitor> endedRun = m_run.Batch();
    {
        // This window's run has just ended: only a start under way in another window holds the lock.
        const FolderStartLock lock;
        if (!lock.Held()) return false;
        const std::string scriptPath = ConvertScriptPath();
        // The batch writes where it began, also when that was a resumed run's folder.
        const OutputTarget target = m_batchTarget ? *m_batchTarget : BoxTarget();
        script = MakeConvertScript(target);
        std::vector<std::size_t> endedRows;
        for (const auto& result : earlier.results) endedRows.push_back(static_cast<std::size_t>(result.first));
        LeaveOutRowsOfEarlierRuns(script, endedRows);
        MakeSecondTries(script, follow.secondTries);
        if (!FileExists(EncoderBeside(scriptPath))) {
            ShowEncoderMissing(scriptPath);
            return false;
        }
        BatchPlan plan = PlanListedRows(scriptPath, script, entries);
        if (!AskAboutExistingOutputs(script, plan)) return false;
        if (!WriteConvertScript(script)) return false;
        m_triedAgain.insert(m_triedAgain.end(), follow.secondTries.begin(), follow.secondTries.end());
        StartBatch(std::move(plan), &script, &earlier, &target);
    }
    return m_run.Batch() != endedRun;
}
