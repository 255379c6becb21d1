// The main window's side of a batch: the question about outputs that exist,
// the messages that say why nothing runs, the run shown while it goes (its
// own, or one another window of the folder started), and at its end the
// controls back, each file's result, the sound, the countdown or the close
// that "when done" asks for, and the summary.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "base/AnsiPath.h"
#include "base/CodePageNames.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/PathParts.h"
#include "base/TextTemplate.h"
#include "engine/ConvertScriptWriter.h"
#include "engine/LaneScriptFiles.h"
#include "engine/OutputSpace.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/ExistingOutputsDlg.h"
#include "shell/RunControls.h"
#include "shell/UserMessages.h"
#include "shell/VexiShutDownDlg.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EndOfRun.h"
#include "supervision/ShutDownComputer.h"
#include "supervision/WatchedRun.h"
#include "supervision/journal/InterruptedRun.h"
#include "supervision/journal/RunJournalFile.h"
#include "supervision/journal/RunJournalWriter.h"
#include "supervision/outputs/ExistingOutputs.h"

namespace {

// The processors this program may run on, for "one per core".
int ProcessorCount() {
    const DWORD count = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    if (count > 0) return static_cast<int>(count);
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return static_cast<int>(system.dwNumberOfProcessors);
}

std::wstring LocalTextWide(int textId) { return AnsiToWide(LoadLocalText(textId)); }

// A listed file as the summary names it: by its real name, which the code page may not hold.
std::wstring ShownFileName(const _tagVexiFileList& entry) {
    return entry.wsListRealPath.empty() ? AnsiToWide(entry.sListFileName) : WideFileNameOf(entry.wsListRealPath);
}

int ResultTextId(FileResult result) {
    switch (result) {
        case FileResult::Converted: return IDS_RESULT_CONVERTED;
        case FileResult::Failed: return IDS_RESULT_FAILED;
        case FileResult::Skipped: return IDS_RESULT_SKIPPED;
        case FileResult::NotConverted: return IDS_RESULT_NOT_CONVERTED;
    }
    return IDS_RESULT_FAILED;
}

}  // namespace

void CVexiVideoDlg::ShowMessage(int textId, const std::string& value, UINT icon) {
    const std::string text = FillTextTemplate(LoadLocalText(textId), {value});
    ::MessageBoxA(GetSafeHwnd(), text.c_str(), WindowText(GetSafeHwnd()).c_str(), MB_OK | icon);
}

void CVexiVideoDlg::ShowEncoderMissing(const std::string& scriptPath) {
    ShowMessage(IDS_MSG_NO_ENCODER, ContainingFolder(scriptPath), MB_ICONWARNING);
}

void CVexiVideoDlg::ShowScriptNotWritten(const std::string& scriptPath) {
    ShowMessage(IDS_MSG_SCRIPT_NOT_WRITTEN, scriptPath, MB_ICONWARNING);
}

// The outputs of the list's rows that exist already, complete or not.
CVexiVideoDlg::ExistingOutputsFound CVexiVideoDlg::FindListedOutputs(const BatchPlan& plan) {
    ExistingOutputsFound found;
    for (const ExistingOutput& output : FindExistingOutputs(plan, RunJournalPath())) {
        if (output.complete) found.completeRows.push_back(static_cast<std::size_t>(output.row));
        (output.complete ? found.complete : found.incomplete).push_back(output.path);
    }
    return found;
}

bool CVexiVideoDlg::AskAboutExistingOutputs(ConvertScript& script, BatchPlan& plan) {
    // Only a complete output may be skipped; an incomplete one is converted again.
    const ExistingOutputsFound found = FindListedOutputs(plan);
    if (found.complete.empty() && found.incomplete.empty()) return true;

    CExistingOutputsDlg question(GetSafeHwnd(), found.complete, found.incomplete);
    const INT_PTR answer = question.DoModal();
    if (answer == IDC_OVERWRITE_ALL) return true;
    if (answer != IDC_SKIP_EXISTING) return false;
    KeepOutputsOfRows(script, plan, found.completeRows);
    return true;
}

void CVexiVideoDlg::KeepCompleteOutputs(ConvertScript& script, BatchPlan& plan) {
    KeepOutputsOfRows(script, plan, FindListedOutputs(plan).completeRows);
}

void CVexiVideoDlg::KeepOutputsOfRows(ConvertScript& script, BatchPlan& plan, const std::vector<std::size_t>& rows) {
    if (rows.empty()) return;
    KeepExistingOutputs(script, rows);
    LeaveOutRowsNotConverted(plan, script);
}

void CVexiVideoDlg::StartBatch(BatchPlan plan, const ConvertScript* script, const ResumedRows* resumed,
                               const OutputTarget* target) {
    // The rows an interrupted run ended keep what they came to there: they are not this run's skipped rows.
    const std::vector<std::pair<long, FileVerdict>> carried =
        resumed != nullptr ? resumed->results : std::vector<std::pair<long, FileVerdict>>();
    for (const auto& ended : carried) {
        plan.skippedRows.erase(std::remove(plan.skippedRows.begin(), plan.skippedRows.end(), ended.first),
                               plan.skippedRows.end());
    }
    // Start's rows may go in several lanes; a chosen script is the user's, and runs as it stands.
    if (script != nullptr) AssignLanes(plan, FilesAtOnce(g_tagVexiUserSetting.iNormFilesAtOnce, ProcessorCount()));
    if (plan.lanes.size() > 1) {
        std::string failedPath;
        if (!WriteLaneScripts(plan.scriptPath, LaneScriptTexts(plan, *script), failedPath)) {
            return ShowScriptNotWritten(failedPath);
        }
    }
    const std::vector<std::string> laneScripts = plan.laneScripts;
    const bool followsRun = resumed != nullptr && resumed->followsRun;
    // Start's runs can be resumed: the journal keeps the list's rows.
    std::vector<std::string> list;
    if (script != nullptr) {
        for (const _tagVexiFileList& entry : m_fileList.Entries()) list.push_back(entry.sListFilePath);
    }
    auto journal = std::make_unique<RunJournalWriter>(RunJournalPath(), std::move(list),
                                                      resumed != nullptr ? resumed->ended : std::vector<JournalFile>());
    if (target != nullptr) journal->RecordTarget(target->folder, target->mark);
    // A folder that does not exist is no run's: the outputs then go beside their sources.
    m_runOutputFolder.reset();
    if (target != nullptr) m_runOutputFolder = FolderExists(target->folder) ? target->folder : "";
    const ConvertedFileSteps steps{g_tagVexiUserSetting.iNormKeepDates != 0,
                                   g_tagVexiUserSetting.iNormRecycleSource != 0};
    auto batch = std::make_shared<BatchMonitor>(std::move(plan), std::move(journal), followsRun, steps);
    if (resumed != nullptr) batch->AddToLog(resumed->logText);
    if (script != nullptr) batch->AddToLog(m_fontNote);
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    if (followsRun) {
        // The caption and the taskbar count the whole batch.
        std::vector<int> earlierSeconds;
        for (const auto& [row, verdict] : carried) {
            if (verdict.result == FileResult::Skipped || row < 0 || static_cast<std::size_t>(row) >= entries.size()) {
                continue;
            }
            earlierSeconds.push_back(entries[static_cast<std::size_t>(row)].iListPlayTime);
        }
        batch->CountEarlierFiles(earlierSeconds);
    }
    // The controls go off before the run starts: a script that ends at once
    // then finds them off, and its end switches them back on. Start's runs
    // take files meanwhile, for a run that follows; a chosen script runs as it stands.
    const bool canFollow = script != nullptr;
    DisableControlsDuringRun(GetSafeHwnd());
    if (canFollow) TakeAdditionsDuringRun(GetSafeHwnd());
    m_fileList.RefuseAdditions(!canFollow);
    m_fileList.ClearResults();
    for (const auto& [row, result] : carried) ShowResult(row, result);
    const RunStart result = m_run.Start(laneScripts, batch);
    if (result != RunStart::Started) {
        // Nothing ran: the log and the journal are closed, so the next start offers no resume.
        batch->Finish(true);
        m_fileList.RefuseAdditions(false);
        EnableControlsAfterRun(GetSafeHwnd());
        if (result == RunStart::ScriptNameUnusable) ShowScriptNamePercent(GetSafeHwnd());
        return;
    }
    m_journalNotSavedTold = false;
    m_carriedResults = carried;
    m_convertingRows.clear();
    m_batchCanFollow = canFollow;
    m_batchRows = m_notedRows = entries.size();
    // A resumed run's batch had its second tries already.
    if (!followsRun) m_triedAgain = resumed != nullptr ? resumed->secondTries : std::vector<std::size_t>();
    m_batchTarget.reset();
    if (target != nullptr) m_batchTarget = *target;
    if (canFollow && !m_batchMark) m_batchMark.emplace();
    m_runDisplay.BeginOwnRun(GetSafeHwnd(), m_run.Status());
}

void CVexiVideoDlg::WatchRunOfFolder() {
    m_watchedRun = WatchedRun::OfFolder();
    if (!m_watchedRun) return;
    DisableControlsDuringRun(GetSafeHwnd());
    m_fileList.RefuseAdditions(true);
    m_runDisplay.BeginWatchedRun(GetSafeHwnd(), m_watchedRun->Status());
    m_runDisplay.Show();
}

void CVexiVideoDlg::EndBatch(bool stoppedByUser) {
    m_fileList.RefuseAdditions(false);
    const std::shared_ptr<BatchMonitor> batch = m_run.TakeBatch();
    if (!batch) return m_runDisplay.End(false);
    for (long row : m_convertingRows) m_fileList.ShowConverting(row, "", false);
    m_convertingRows.clear();
    BatchOutcome outcome = m_endedRun ? std::move(*m_endedRun) : batch->Finish(stoppedByUser);
    m_endedRun.reset();
    for (const auto& [row, verdict] : outcome.rows) ShowResult(row, verdict);
    // A resumed or following run's summary is the whole batch's.
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    for (const auto& [row, verdict] : m_carriedResults) {
        const bool listed = row >= 0 && static_cast<std::size_t>(row) < entries.size();
        CountResult(outcome.tally, verdict.result, listed ? ShownFileName(entries[static_cast<std::size_t>(row)]) : L"",
                    AnsiToWide(verdict.reason));
    }
    m_carriedResults.clear();
    // Rows still waiting when the batch ends (Stop) are not converted.
    for (std::size_t row = m_batchRows; m_batchCanFollow && row < entries.size(); ++row) {
        ShowResult(static_cast<long>(row), FileVerdict{FileResult::NotConverted, false, ""});
        CountResult(outcome.tally, FileResult::NotConverted, ShownFileName(entries[row]));
    }
    m_batchCanFollow = false;
    m_batchMark.reset();
    const bool failed = outcome.tally.failed > 0;
    m_runDisplay.End(failed);
    if (stoppedByUser) return;  // the user knows; the results and the log tell the rest

    const SummaryTexts texts{LocalTextWide(IDS_SUMMARY_COUNTS), LocalTextWide(IDS_SUMMARY_NOT_CONVERTED),
                             LocalTextWide(IDS_SUMMARY_FAILED_FILES), LocalTextWide(IDS_SUMMARY_LOG),
                             LocalTextWide(IDS_SUMMARY_NO_LOG),      LocalTextWide(IDS_SUMMARY_FAILED_FILE),
                             LocalTextWide(IDS_SUMMARY_UNCHECKED),   LocalTextWide(IDS_SUMMARY_NO_RECYCLE_BIN),
                             LocalTextWide(IDS_SUMMARY_NOT_RECYCLED)};
    m_pendingSummary = BuildRunSummary(outcome.tally, AnsiToWide(batch->Plan().logPath), outcome.logWritten, texts);
    // Where the outputs went: Start's folder, or beside each source. A chosen script names its own.
    if (m_runOutputFolder) {
        m_pendingSummary += L"\r\n" + (m_runOutputFolder->empty()
                                            ? LocalTextWide(IDS_SUMMARY_OUTPUTS_BESIDE)
                                            : FillTextTemplate(LocalTextWide(IDS_SUMMARY_OUTPUTS),
                                                               {AnsiToWide(*m_runOutputFolder)}));
    }
    m_pendingSummaryFailed = failed;
}

void CVexiVideoDlg::ShowResult(long row, const FileVerdict& verdict) {
    if (verdict.result == FileResult::Failed && !verdict.reason.empty()) {
        return m_fileList.SetResult(row, FillTextTemplate(LoadLocalText(IDS_RESULT_FAILED_BECAUSE), {verdict.reason}));
    }
    m_fileList.SetResult(row, LoadLocalText(ResultTextId(verdict.result)));
}

void CVexiVideoDlg::ShowConvertingRows() {
    if (!m_run.Batch()) return;
    std::vector<long> rows;
    for (const BatchMonitor::ConvertingFile& file : m_run.Batch()->ConvertingFiles()) {
        m_fileList.ShowConverting(file.row, FillTextTemplate(LoadLocalText(IDS_RESULT_PROGRESS),
                                                             {std::to_string(file.percent)}), true);
        rows.push_back(file.row);
    }
    // A row whose file has ended shows nothing until the run's results come.
    for (long row : m_convertingRows) {
        if (std::find(rows.begin(), rows.end(), row) == rows.end()) m_fileList.ShowConverting(row, "", false);
    }
    m_convertingRows = std::move(rows);
}

void CVexiVideoDlg::ShowPendingSummary() {
    if (m_pendingSummary.empty()) return;
    const std::wstring summary = std::move(m_pendingSummary);
    m_pendingSummary.clear();
    ::MessageBoxW(GetSafeHwnd(), summary.c_str(), AnsiToWide(WindowText(GetSafeHwnd())).c_str(),
                  MB_OK | (m_pendingSummaryFailed ? MB_ICONWARNING : MB_ICONINFORMATION));
    m_runDisplay.ClearTaskbar();
}

// Ticked, the current file finishes and no other starts; unticked while it
// converts, the run goes on. Once the file has ended it is too late.
void CVexiVideoDlg::OnStopAfterCurrentFile() {
    HWND box = Item(IDC_STOP_AFTER_FILE);
    if (::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        if (!m_run.StopAfterCurrentFile()) ::SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    } else if (!m_run.TakeBackStopAfterCurrentFile()) {
        ::SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
        ::EnableWindow(box, FALSE);
    }
}

bool CVexiVideoDlg::OnRunTimer(WPARAM wParam, LPARAM, LRESULT&) {
    if (wParam != CRunDisplay::kTimerId || !m_runDisplay.IsShowing()) return false;
    // A watched run ends when its last process has gone; no message comes from it.
    // It may have ended with its program, which died: then it is offered for resume here.
    if (m_runDisplay.IsShowingWatchedRun() && !(m_watchedRun && m_watchedRun->IsGoing())) {
        m_watchedRun.reset();
        m_fileList.RefuseAdditions(false);
        m_runDisplay.End(false);
        EnableControlsAfterRun(GetSafeHwnd());
        PostOfferResume();
        return true;
    }
    m_run.FollowPauseRequest();
    m_runDisplay.Show();
    TellJournalNotSaved();
    TellDiskFull();
    ShowConvertingRows();
    return true;
}

// Once for each pause for room, in whichever window of the folder shows the run.
void CVexiVideoDlg::TellDiskFull() {
    RunSnapshot run;
    if (!m_runDisplay.TakeDiskFullNotice(run)) return;
    const std::string text = FillTextTemplate(
        LoadLocalText(IDS_DISK_FULL_PAUSED),
        {run.diskFullFolder, FormatByteCount(run.diskFreeBytes), FormatByteCount(run.diskNeededBytes)});
    ::MessageBoxA(GetSafeHwnd(), text.c_str(), WindowText(GetSafeHwnd()).c_str(), MB_OK | MB_ICONWARNING);
}

// Once a run: the run goes on, and each file's start and end tries to save the journal again.
void CVexiVideoDlg::TellJournalNotSaved() {
    if (!m_run.Batch() || m_journalNotSavedTold) return;
    const std::string path = m_run.Batch()->JournalNotSaved();
    if (path.empty()) return;
    m_journalNotSavedTold = true;
    ShowMessage(IDS_JOURNAL_NOT_SAVED, path, MB_ICONWARNING);
}

bool CVexiVideoDlg::OnRunChanged(WPARAM, LPARAM, LRESULT&) {
    // A window of the folder may have asked for this window's run to be paused or to go on.
    m_run.FollowPauseRequest();
    m_runDisplay.Show();
    TellDiskFull();
    ShowConvertingRows();
    return true;
}

// The window's own run has ended by itself (lParam: another window stopped it).
bool CVexiVideoDlg::OnRunEnded(WPARAM, LPARAM lParam, LRESULT&) {
    const bool stopped = lParam != 0;
    // A run that ended by itself is followed by what its batch has left to do;
    // after Stop or "Stop after the current file" the batch ends here.
    if (!stopped && m_run.Batch() && m_batchCanFollow && !m_run.IsStoppingAfterCurrentFile()) {
        m_run.WaitForWorkers();
        m_runDisplay.Show();
        BatchOutcome outcome = m_run.Batch()->Finish(false);
        if (StartFollowingRun(outcome)) return true;
        m_endedRun = std::move(outcome);
    }
    EnableControlsAfterRun(GetSafeHwnd());
    // As the run ends, whatever its results take; the summary waits for the countdown.
    const EndOfRun end = EndOfRunFor(stopped, g_tagVexiUserSetting);
    if (end.countdown) m_shutDownOffer.Offer(GetSafeHwnd(), end.whenDone);
    // The last of what the run printed shows, and counts in its results.
    m_run.WaitForWorkers();
    m_runDisplay.Show();
    EndBatch(stopped);
    if (end.sound) PlayDoneSound(end.closeProgram);  // heard to its end when the program closes now
    if (end.closeProgram) {
        OnClose();
    } else if (std::exchange(m_watchStartedRun, false)) {
        // Nobody may be there to answer: the results stand in the list, and the watch goes on.
        if (!end.countdown) m_pendingSummary.clear();
        TakeWatchedFiles();
    } else if (!end.countdown) {
        // Closed to the background: the results are in the list and the log, and the program ends.
        if (m_closingInBackground) {
            FinishClosing();
        } else {
            ShowPendingSummary();
        }
    }
    return true;
}

bool CVexiVideoDlg::OnCountdownEnded(WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (EndShutDownOffer(GetSafeHwnd(), wParam, lParam)) return true;
    if (m_closingInBackground) {
        FinishClosing();
    } else {
        ShowPendingSummary();
    }
    return true;
}
