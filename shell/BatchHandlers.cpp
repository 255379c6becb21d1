// The main window's side of a batch: the question about outputs that exist,
// the messages that say why nothing runs, the run's progress while it goes,
// and each file's result and the summary once it is over.
#include <algorithm>
#include <memory>
#include <string>

#include "base/AnsiText.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "base/TextTemplate.h"
#include "engine/ConversionCommands.h"
#include "engine/LaneScriptFiles.h"
#include "engine/ScriptFile.h"
#include "engine/ScriptLines.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/ExistingOutputsDlg.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/BatchMonitor.h"
#include "supervision/EncoderRun.h"
#include "supervision/ExistingOutputs.h"
#include "supervision/InterruptedRun.h"
#include "supervision/RunControl.h"
#include "supervision/RunJournalFile.h"
#include "supervision/RunJournalWriter.h"
#include "supervision/StopAfterFile.h"

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t lastBackslash = FindLastChar(path, '\\');
    return lastBackslash == std::string::npos ? path : path.substr(0, lastBackslash);
}

// The processors this program may run on, for "one per core".
int ProcessorCount() {
    const DWORD count = ::GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    if (count > 0) return static_cast<int>(count);
    SYSTEM_INFO system{};
    ::GetSystemInfo(&system);
    return static_cast<int>(system.dwNumberOfProcessors);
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
    ShowMessage(IDS_MSG_NO_ENCODER, FolderOf(scriptPath), MB_ICONWARNING);
}

void CVexiVideoDlg::ShowScriptNotWritten(const std::string& scriptPath) {
    ShowMessage(IDS_MSG_SCRIPT_NOT_WRITTEN, scriptPath, MB_ICONWARNING);
}

bool CVexiVideoDlg::AskAboutExistingOutputs(const std::string& scriptPath) {
    std::string script;
    if (!ReadScriptFile(scriptPath, script)) return true;  // the run will show what there is
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    const BatchPlan plan = PlanListedRows(scriptPath, script, entries);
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
    if (!WriteScriptFile(scriptPath, SkipRowsWithExistingOutput(script, entries.size(), completeRows))) {
        ShowScriptNotWritten(scriptPath);
        return false;
    }
    return true;
}

void CVexiVideoDlg::StartBatch(const std::string& scriptPath, bool rowsFollowTheList, const ResumedRows* resumed) {
    std::string script;
    ReadScriptFile(scriptPath, script);
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    BatchPlan plan = rowsFollowTheList ? PlanListedRows(scriptPath, script, entries)
                                       : PlanChosenScript(scriptPath, script, entries);
    // The rows an interrupted run ended keep what they came to there: they are not this run's skipped rows.
    m_carriedResults = resumed != nullptr ? resumed->results : std::vector<std::pair<long, FileResult>>();
    for (const auto& carried : m_carriedResults) {
        plan.skippedRows.erase(std::remove(plan.skippedRows.begin(), plan.skippedRows.end(), carried.first),
                               plan.skippedRows.end());
    }
    // Start's rows may go in several lanes; a chosen script is the user's, and runs as it stands.
    if (rowsFollowTheList) AssignLanes(plan, FilesAtOnce(g_tagVexiUserSetting.iNormFilesAtOnce, ProcessorCount()));
    if (plan.lanes.size() > 1) {
        std::string failedPath;
        if (!WriteLaneScripts(scriptPath, LaneScriptTexts(plan, script), failedPath)) {
            return ShowScriptNotWritten(failedPath);
        }
    }
    const std::vector<std::string> laneScripts = plan.laneScripts;
    // Start's runs can be resumed: the journal keeps the list's rows.
    std::vector<std::string> list;
    if (rowsFollowTheList) {
        for (const _tagVexiFileList& entry : entries) list.push_back(entry.sListFilePath);
    }
    auto journal = std::make_unique<RunJournalWriter>(RunJournalPath(), std::move(list),
                                                      resumed != nullptr ? resumed->ended : std::vector<JournalFile>());
    auto batch = std::make_shared<BatchMonitor>(std::move(plan), std::move(journal));
    if (resumed != nullptr) batch->AddToLog(resumed->logText);
    // The controls go off before the run starts: a script that ends at once
    // then finds them off and switches them back on, never the other way round.
    DisableControlsDuringRun();
    m_batch = batch;
    m_fileList.ClearResults();
    for (const auto& [row, result] : m_carriedResults) ShowResult(row, result);
    m_progressDisplay.Begin(GetSafeHwnd());
    const int result = RunEncoderLanes(laneScripts, batch);
    if (result < 0) {
        m_batch.reset();
        m_progressDisplay.End(false);
        EnableControlsAfterRun();
        if (result == kRunScriptNameUnusable) ShowScriptNamePercent(GetSafeHwnd());
    }
}

void CVexiVideoDlg::EndBatch(bool stoppedByUser, bool summaryLater) {
    if (!m_batch) return;
    const std::shared_ptr<BatchMonitor> batch = std::move(m_batch);
    if (!stoppedByUser) WaitForRunWorkers();
    BatchOutcome outcome = batch->Finish(stoppedByUser);
    for (const auto& [row, result] : outcome.rows) ShowResult(row, result);
    // A resumed run's summary is the whole batch's.
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    for (const auto& [row, result] : m_carriedResults) {
        const bool listed = row >= 0 && static_cast<std::size_t>(row) < entries.size();
        CountResult(outcome.tally, result, listed ? entries[static_cast<std::size_t>(row)].sListFileName : "");
    }
    m_carriedResults.clear();
    const bool failed = outcome.tally.failed > 0;
    m_progressDisplay.End(failed);
    if (stoppedByUser) return;  // the user knows; the results and the log tell the rest

    const SummaryTexts texts{LoadLocalText(IDS_SUMMARY_COUNTS), LoadLocalText(IDS_SUMMARY_NOT_CONVERTED),
                             LoadLocalText(IDS_SUMMARY_FAILED_FILES), LoadLocalText(IDS_SUMMARY_LOG),
                             LoadLocalText(IDS_SUMMARY_NO_LOG)};
    m_pendingSummary = BuildRunSummary(outcome.tally, batch->Plan().logPath, outcome.logWritten, texts);
    m_pendingSummaryFailed = failed;
    if (!summaryLater) ShowPendingSummary();
}

void CVexiVideoDlg::ShowResult(long row, FileResult result) {
    m_fileList.SetResult(row, LoadLocalText(ResultTextId(result)));
}

void CVexiVideoDlg::ShowPendingSummary() {
    if (m_pendingSummary.empty()) return;
    const std::string summary = std::move(m_pendingSummary);
    m_pendingSummary.clear();
    ::MessageBoxA(GetSafeHwnd(), summary.c_str(), WindowText(GetSafeHwnd()).c_str(),
                  MB_OK | (m_pendingSummaryFailed ? MB_ICONWARNING : MB_ICONINFORMATION));
    m_progressDisplay.ClearTaskbar();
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

bool CVexiVideoDlg::OnProgressTimer(WPARAM wParam, LPARAM, LRESULT&) {
    if (wParam != CRunProgressDisplay::kTimerId || !m_batch) return false;
    m_progressDisplay.Show(m_batch->Progress(), m_batch->SomeFileFailed());
    return true;
}

bool CVexiVideoDlg::OnRunEnded(WPARAM wParam, LPARAM lParam, LRESULT&) {
    EndBatch(lParam != 0, wParam != 0);
    return true;
}

bool CVexiVideoDlg::OnShowSummary(WPARAM, LPARAM, LRESULT&) {
    ShowPendingSummary();
    return true;
}
