// The main window's side of a batch: the question about outputs that exist,
// the messages that say why nothing runs, the run's progress while it goes,
// and each file's result and the summary once it is over.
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
#include "supervision/RunControl.h"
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
    std::vector<std::size_t> rows;
    std::vector<std::string> outputs;
    for (const PlannedFile& file : plan.files) {
        if (file.row < 0 || !FileExists(file.output)) continue;
        rows.push_back(static_cast<std::size_t>(file.row));
        outputs.push_back(file.output);
    }
    if (rows.empty()) return true;

    CExistingOutputsDlg question(GetSafeHwnd(), outputs);
    const INT_PTR answer = question.DoModal();
    if (answer == IDC_OVERWRITE_ALL) return true;
    if (answer != IDC_SKIP_EXISTING) return false;
    if (!WriteScriptFile(scriptPath, SkipRowsWithExistingOutput(script, entries.size(), rows))) {
        ShowScriptNotWritten(scriptPath);
        return false;
    }
    return true;
}

void CVexiVideoDlg::StartBatch(const std::string& scriptPath, bool rowsFollowTheList) {
    std::string script;
    ReadScriptFile(scriptPath, script);
    const std::vector<_tagVexiFileList>& entries = m_fileList.Entries();
    BatchPlan plan = rowsFollowTheList ? PlanListedRows(scriptPath, script, entries)
                                       : PlanChosenScript(scriptPath, script, entries);
    // Start's rows may go in several lanes; a chosen script is the user's, and runs as it stands.
    if (rowsFollowTheList) AssignLanes(plan, FilesAtOnce(g_tagVexiUserSetting.iNormFilesAtOnce, ProcessorCount()));
    if (plan.lanes.size() > 1) {
        std::string failedPath;
        if (!WriteLaneScripts(scriptPath, LaneScriptTexts(plan, script), failedPath)) {
            return ShowScriptNotWritten(failedPath);
        }
    }
    const std::vector<std::string> laneScripts = plan.laneScripts;
    auto batch = std::make_shared<BatchMonitor>(std::move(plan));
    // The controls go off before the run starts: a script that ends at once
    // then finds them off and switches them back on, never the other way round.
    DisableControlsDuringRun();
    m_batch = batch;
    m_fileList.ClearResults();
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
    const BatchOutcome outcome = batch->Finish(stoppedByUser);
    for (const auto& [row, result] : outcome.rows) m_fileList.SetResult(row, LoadLocalText(ResultTextId(result)));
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
