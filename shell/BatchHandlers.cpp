// The main window's side of a batch: the question about outputs that exist,
// the messages that say why nothing runs, the run shown while it goes (its
// own, or one another window of the folder started), and at its end the
// controls back, each file's result, the sound, the countdown or the close
// that "when done" asks for, and the summary.
#include <algorithm>
#include <memory>
#include <string>

#include "base/AnsiPath.h"
#include "base/CodePageNames.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/PathParts.h"
#include "base/TextTemplate.h"
#include "engine/ConvertScriptWriter.h"
#include "engine/LaneScriptFiles.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/ExistingOutputsDlg.h"
#include "shell/RunControls.h"
#include "shell/UserMessages.h"
#include "shell/VexiShutDownDlg.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/EncoderRunState.h"
#include "supervision/EndOfRun.h"
#include "supervision/ExistingOutputs.h"
#include "supervision/InterruptedRun.h"
#include "supervision/RunControl.h"
#include "supervision/RunJournalFile.h"
#include "supervision/RunJournalWriter.h"
#include "supervision/RunPause.h"
#include "supervision/ShutDownComputer.h"
#include "supervision/StopAfterFile.h"
#include "supervision/WatchedRun.h"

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

bool CVexiVideoDlg::AskAboutExistingOutputs(ConvertScript& script) {
    const BatchPlan plan = PlanListedRows(ConvertScriptPath(), script, m_fileList.Entries());
    // Only a complete output may be skipped; an incomplete one is converted again.
    std::vector<std::size_t> completeRows;
    std::vector<std::string> complete;
    std::vector<std::string> incomplete;
    for (const ExistingOutput& output : FindExistingOutputs(plan, RunJournalPath())) {
        if (output.complete) completeRows.push_back(static_cast<std::size_t>(output.row));
        (output.complete ? complete : incomplete).push_back(output.path);
    }
    if (complete.empty() && incomplete.empty()) return true;

    CExistingOutputsDlg question(GetSafeHwnd(), complete, incomplete);
    const INT_PTR answer = question.DoModal();
    if (answer == IDC_OVERWRITE_ALL) return true;
    if (answer != IDC_SKIP_EXISTING) return false;
    if (completeRows.empty()) return true;
    KeepExistingOutputs(script, completeRows);
    if (!RewriteConvertScript(script)) {
        ShowScriptNotWritten(ConvertScriptPath());
        return false;
    }
    return true;
}

void CVexiVideoDlg::StartBatch(BatchPlan plan, const std::vector<std::string>& scriptLines,
                               const ResumedRows* resumed) {
    // The rows an interrupted run ended keep what they came to there: they are not this run's skipped rows.
    const std::vector<std::pair<long, FileResult>> carried =
        resumed != nullptr ? resumed->results : std::vector<std::pair<long, FileResult>>();
    for (const auto& ended : carried) {
        plan.skippedRows.erase(std::remove(plan.skippedRows.begin(), plan.skippedRows.end(), ended.first),
                               plan.skippedRows.end());
    }
    // Start's rows may go in several lanes; a chosen script is the user's, and runs as it stands.
    if (!scriptLines.empty()) {
        AssignLanes(plan, FilesAtOnce(g_tagVexiUserSetting.iNormFilesAtOnce, ProcessorCount()));
    }
    if (plan.lanes.size() > 1) {
        std::string failedPath;
        if (!WriteLaneScripts(plan.scriptPath, LaneScriptTexts(plan, scriptLines), failedPath)) {
            return ShowScriptNotWritten(failedPath);
        }
    }
    const std::vector<std::string> laneScripts = plan.laneScripts;
    // Start's runs can be resumed: the journal keeps the list's rows.
    std::vector<std::string> list;
    if (!scriptLines.empty()) {
        for (const _tagVexiFileList& entry : m_fileList.Entries()) list.push_back(entry.sListFilePath);
    }
    auto journal = std::make_unique<RunJournalWriter>(RunJournalPath(), std::move(list),
                                                      resumed != nullptr ? resumed->ended : std::vector<JournalFile>());
    const ConvertedFileSteps steps{g_tagVexiUserSetting.iNormKeepDates != 0,
                                   g_tagVexiUserSetting.iNormRecycleSource != 0};
    auto batch = std::make_shared<BatchMonitor>(std::move(plan), std::move(journal), steps);
    if (resumed != nullptr) batch->AddToLog(resumed->logText);
    // The controls go off before the run starts: a script that ends at once
    // then finds them off, and its end switches them back on.
    DisableControlsDuringRun(GetSafeHwnd());
    m_fileList.ClearResults();
    for (const auto& [row, result] : carried) ShowResult(row, result);
    const int result = RunEncoderLanes(laneScripts, batch);
    if (result < 0) {
        // Nothing ran: the log and the journal are closed, so the next start offers no resume.
        batch->Finish(true);
        EnableControlsAfterRun(GetSafeHwnd());
        if (result == kRunScriptNameUnusable) ShowScriptNamePercent(GetSafeHwnd());
        return;
    }
    m_batch = batch;
    m_carriedResults = carried;
    m_runDisplay.BeginOwnRun(GetSafeHwnd(), CurrentEncoderRun()->status);
}

void CVexiVideoDlg::WatchRunOfFolder() {
    const std::shared_ptr<const RunStatus> watched = WatchFolderRun();
    if (!watched) return;
    DisableControlsDuringRun(GetSafeHwnd());
    m_runDisplay.BeginWatchedRun(GetSafeHwnd(), watched);
    m_runDisplay.Show();
}

void CVexiVideoDlg::EndBatch(bool stoppedByUser) {
    if (!m_batch) return m_runDisplay.End(false);
    const std::shared_ptr<BatchMonitor> batch = std::move(m_batch);
    BatchOutcome outcome = batch->Finish(stoppedByUser);
    for (const auto& [row, result] : outcome.rows) ShowResult(row, result);
    // A resumed run's summary is the whole batch's.
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    for (const auto& [row, result] : m_carriedResults) {
        const bool listed = row >= 0 && static_cast<std::size_t>(row) < entries.size();
        CountResult(outcome.tally, result, listed ? ShownFileName(entries[static_cast<std::size_t>(row)]) : L"");
    }
    m_carriedResults.clear();
    const bool failed = outcome.tally.failed > 0;
    m_runDisplay.End(failed);
    if (stoppedByUser) return;  // the user knows; the results and the log tell the rest

    const SummaryTexts texts{LocalTextWide(IDS_SUMMARY_COUNTS), LocalTextWide(IDS_SUMMARY_NOT_CONVERTED),
                             LocalTextWide(IDS_SUMMARY_FAILED_FILES), LocalTextWide(IDS_SUMMARY_LOG),
                             LocalTextWide(IDS_SUMMARY_NO_LOG), LocalTextWide(IDS_SUMMARY_NO_RECYCLE_BIN),
                             LocalTextWide(IDS_SUMMARY_NOT_RECYCLED)};
    m_pendingSummary = BuildRunSummary(outcome.tally, AnsiToWide(batch->Plan().logPath), outcome.logWritten, texts);
    m_pendingSummaryFailed = failed;
}

void CVexiVideoDlg::ShowResult(long row, FileResult result) {
    m_fileList.SetResult(row, LoadLocalText(ResultTextId(result)));
}

void CVexiVideoDlg::ShowPendingSummary() {
    if (m_pendingSummary.empty()) return;
    const std::wstring summary = std::move(m_pendingSummary);
    m_pendingSummary.clear();
    ::MessageBoxW(GetSafeHwnd(), summary.c_str(), AnsiToWide(WindowText(GetSafeHwnd())).c_str(),
                  MB_OK | (m_pendingSummaryFailed ? MB_ICONWARNING : MB_ICONINFORMATION));
    m_runDisplay.ClearTaskbar();
}

void CVexiVideoDlg::OnStopAfterCurrentFile() {
    HWND box = Item(IDC_STOP_AFTER_FILE);
    if (::SendMessageA(box, BM_GETCHECK, 0, 0) != BST_CHECKED) return;
    // Once asked, it cannot be taken back: the interpreter has ended.
    if (StopAfterCurrentFile()) {
        ::EnableWindow(box, FALSE);
    } else {
        ::SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

bool CVexiVideoDlg::OnRunTimer(WPARAM wParam, LPARAM, LRESULT&) {
    if (wParam != CRunDisplay::kTimerId || !m_runDisplay.IsShowing()) return false;
    // A watched run ends when its last process has gone; no message comes from it.
    if (m_runDisplay.IsShowingWatchedRun() && !IsWatchedRunGoing()) {
        m_runDisplay.End(false);
        EnableControlsAfterRun(GetSafeHwnd());
        return true;
    }
    FollowPauseRequest();
    m_runDisplay.Show();
    return true;
}

bool CVexiVideoDlg::OnRunChanged(WPARAM, LPARAM, LRESULT&) {
    // A window of the folder may have asked for this window's run to be paused or to go on.
    FollowPauseRequest();
    m_runDisplay.Show();
    return true;
}

// The window's own run has ended by itself (lParam: another window stopped it).
bool CVexiVideoDlg::OnRunEnded(WPARAM, LPARAM lParam, LRESULT&) {
    const bool stopped = lParam != 0;
    EnableControlsAfterRun(GetSafeHwnd());
    // As the run ends, whatever its results take; the summary waits for the countdown.
    const EndOfRun end = EndOfRunFor(stopped, g_tagVexiUserSetting);
    if (end.countdown) m_shutDownOffer.Offer(GetSafeHwnd(), end.whenDone);
    // The last of what the run printed shows, and counts in its results.
    WaitForRunWorkers();
    m_runDisplay.Show();
    EndBatch(stopped);
    if (end.sound) PlayDoneSound(end.closeProgram);  // heard to its end when the program closes now
    if (end.closeProgram) {
        OnClose();
    } else if (!end.countdown) {
        ShowPendingSummary();
    }
    return true;
}

bool CVexiVideoDlg::OnCountdownEnded(WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (!EndShutDownOffer(GetSafeHwnd(), wParam, lParam)) ShowPendingSummary();
    return true;
}
