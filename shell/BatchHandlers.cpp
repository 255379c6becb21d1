// The main window's side of a batch: the question about outputs that exist,
// the messages that say why nothing runs, the run shown while it goes (its
// own, or one another window of the folder started), and at its end the
// controls back, each file's result, the countdown and the summary.
#include <memory>
#include <string>

#include "base/AnsiPath.h"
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
#include "supervision/RunControl.h"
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
    std::vector<std::size_t> rows;
    std::vector<std::string> outputs;
    for (std::size_t row = 0; row < script.rows.size(); ++row) {
        const ScriptRow& written = script.rows[row];
        if (!written.Converts() || !FileExists(written.output)) continue;
        rows.push_back(row);
        outputs.push_back(written.output);
    }
    if (rows.empty()) return true;

    CExistingOutputsDlg question(GetSafeHwnd(), outputs);
    const INT_PTR answer = question.DoModal();
    if (answer == IDC_OVERWRITE_ALL) return true;
    if (answer != IDC_SKIP_EXISTING) return false;
    KeepExistingOutputs(script, rows);
    if (!RewriteConvertScript(script)) {
        ShowScriptNotWritten(ConvertScriptPath());
        return false;
    }
    return true;
}

void CVexiVideoDlg::StartBatch(BatchPlan plan, const std::vector<std::string>& scriptLines) {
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
    auto batch = std::make_shared<BatchMonitor>(std::move(plan));
    // The controls go off before the run starts: a script that ends at once
    // then finds them off, and its end switches them back on.
    DisableControlsDuringRun(GetSafeHwnd());
    m_fileList.ClearResults();
    const int result = RunEncoderLanes(laneScripts, batch);
    if (result < 0) {
        EnableControlsAfterRun(GetSafeHwnd());
        if (result == kRunScriptNameUnusable) ShowScriptNamePercent(GetSafeHwnd());
        return;
    }
    m_batch = batch;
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
    const BatchOutcome outcome = batch->Finish(stoppedByUser);
    for (const auto& [row, result] : outcome.rows) m_fileList.SetResult(row, LoadLocalText(ResultTextId(result)));
    const bool failed = outcome.tally.failed > 0;
    m_runDisplay.End(failed);
    if (stoppedByUser) return;  // the user knows; the results and the log tell the rest

    const SummaryTexts texts{LocalTextWide(IDS_SUMMARY_COUNTS), LocalTextWide(IDS_SUMMARY_NOT_CONVERTED),
                             LocalTextWide(IDS_SUMMARY_FAILED_FILES), LocalTextWide(IDS_SUMMARY_LOG),
                             LocalTextWide(IDS_SUMMARY_NO_LOG)};
    m_pendingSummary = BuildRunSummary(outcome.tally, AnsiToWide(batch->Plan().logPath), outcome.logWritten, texts);
    m_pendingSummaryFailed = failed;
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
    m_runDisplay.Show();
    return true;
}

bool CVexiVideoDlg::OnRunChanged(WPARAM, LPARAM, LRESULT&) {
    m_runDisplay.Show();
    return true;
}

// The window's own run has ended by itself (lParam: another window stopped it).
bool CVexiVideoDlg::OnRunEnded(WPARAM, LPARAM lParam, LRESULT&) {
    const bool stopped = lParam != 0;
    EnableControlsAfterRun(GetSafeHwnd());
    // As the run ends, whatever its results take; the summary waits for the countdown.
    const bool countdown = !stopped && g_tagVexiUserSetting.iNormShutDown != 0;
    if (countdown) m_shutDownOffer.Offer(GetSafeHwnd());
    // The last of what the run printed shows, and counts in its results.
    WaitForRunWorkers();
    m_runDisplay.Show();
    EndBatch(stopped);
    if (!countdown) ShowPendingSummary();
    return true;
}

bool CVexiVideoDlg::OnCountdownEnded(WPARAM wParam, LPARAM, LRESULT&) {
    if (!EndShutDownOffer(GetSafeHwnd(), wParam)) ShowPendingSummary();
    return true;
}
