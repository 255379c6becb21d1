// The main window's Start, Generate command line, Run command line, Stop and Pause.
// A run belongs to the program folder: while one goes, in this window or
// another, none of the three commands writes or starts a script.
#include <string>
#include <vector>

#include "base/AnsiPath.h"
#include "base/FileChecks.h"
#include "base/LocalText.h"
#include "engine/ConvertScriptWriter.h"
#include "engine/ScriptFile.h"
#include "resources/resource.h"
#include "settings/VexiSettings.h"
#include "shell/ConversionCommands.h"
#include "shell/RunControls.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/FolderRun.h"

bool CVexiVideoDlg::RefuseWhileFolderRunGoes(const FolderStartLock& lock) {
    // A lock another window holds for long is a start that has not finished: that counts as going.
    if (lock.Held() && !IsFolderRunGoing()) return false;
    ShowRunGoing(GetSafeHwnd());
    WatchRunOfFolder();
    return true;
}

ConvertScript CVexiVideoDlg::MakeConvertScript(const OutputTarget& target) {
    ConvertScript script = ::MakeConvertScript(m_fileList.Entries(), target.folder, target.mark);
    // The run's log says which font the subtitles are drawn with, when a line names one.
    m_fontNote.clear();
    if (!script.fontInstead.empty() && script.Text().find(script.fontInstead) != std::string::npos) {
        m_fontNote = "The subtitle font file " + std::string(g_tagVexiUserSetting.sSubFontFile) +
                     " does not exist; subtitles are drawn with " + script.fontInstead + ".\r\n\r\n";
    }
    return script;
}

bool CVexiVideoDlg::WriteConvertScript(const ConvertScript& script) {
    if (::WriteConvertScript(script)) return true;
    ShowScriptNotWritten(ConvertScriptPath());
    return false;
}

OutputTarget CVexiVideoDlg::BoxTarget() const { return {ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG)}; }

bool CVexiVideoDlg::CheckOutputFolder(const std::string& folder) {
    if (folder.empty()) return true;  // each output beside its source
    auto ask = [this, &folder](int textId, UINT buttons) {
        const std::wstring text = AnsiToWide(LoadLocalText(textId)) + L"\r\n\r\n" + AnsiToWide(folder);
        return ::MessageBoxW(GetSafeHwnd(), text.c_str(), AnsiToWide(WindowText(GetSafeHwnd())).c_str(), buttons);
    };
    if (!FolderExists(folder)) {
        if (ask(IDS_OUTPUT_FOLDER_MISSING, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
        if (!CreateFolderWithParents(folder)) {
            ask(IDS_OUTPUT_FOLDER_NOT_CREATED, MB_OK | MB_ICONWARNING);
            return false;
        }
    }
    if (!CanCreateFilesIn(folder)) {
        ask(IDS_OUTPUT_FOLDER_NOT_WRITABLE, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// One pass: the script and its plan are made once, the questions leave rows
// out of both, and the script is written once its rows are settled; what it
// was made with (its rows, inputs and outputs) serves the lanes and the run,
// and nothing reads it back.
void CVexiVideoDlg::OnStart() {
    ConvertScript script;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes(lock)) return;
        if (m_fileList.Entries().empty()) return ShowMessage(IDS_ADD_VIDEOS_FIRST, "", MB_ICONINFORMATION);
        const std::string scriptPath = ConvertScriptPath();
        if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
        const OutputTarget target = BoxTarget();
        if (!CheckOutputFolder(target.folder)) return;
        script = MakeConvertScript(target);
        BatchPlan plan = PlanListedRows(scriptPath, script, m_fileList.Entries());
        if (!AskAboutExistingOutputs(script, plan)) return;
        if (!AskAboutOutputSpace(script, plan)) return;
        // A script that could not be written is never run: the file there may be an old one.
        if (!WriteConvertScript(script)) return;
        StartBatch(std::move(plan), &script, nullptr, &target);
    }
    const std::vector<SkippedRow> skipped = ClashingRows(script);
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
}

// As Start, for files the watched folder gave, with nobody there to answer:
// complete outputs are kept (their rows skipped), incomplete ones converted
// again, and rows the script leaves out show so in their result cells alone.
void CVexiVideoDlg::StartWatchedRun() {
    ConvertScript script;
    const FolderStartLock lock;
    if (!lock.Held() || IsFolderRunGoing()) return;  // the rows wait in the list for that run's end
    const std::string scriptPath = ConvertScriptPath();
    script = MakeConvertScript(BoxTarget());
    if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
    BatchPlan plan = PlanListedRows(scriptPath, script, m_fileList.Entries());
    KeepCompleteOutputs(script, plan);
    if (!WriteConvertScript(script)) return;
    m_watchStartedRun = true;
    StartBatch(std::move(plan), &script);
    if (!m_run.Batch()) m_watchStartedRun = false;  // nothing ran
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    ConvertScript script;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes(lock)) return;
        script = MakeConvertScript(BoxTarget());
        if (!WriteConvertScript(script)) return;
    }
    const std::vector<SkippedRow> skipped = ClashingRows(script);
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
    if (m_fileList.Entries().empty()) return;
    OpenScriptInNotepad(ConvertScriptPath());
}

// The chosen script runs as it stands; it is read to follow its files.
void CVexiVideoDlg::OnRunCommandLine() {
    if (IsFolderRunGoing()) {
        ShowRunGoing(GetSafeHwnd());
        return WatchRunOfFolder();
    }
    std::string scriptPath;
    if (!ChooseScriptToRun(GetSafeHwnd(), scriptPath)) return;
    if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
    // Another window may have started a run while the dialog was open.
    const FolderStartLock lock;
    if (RefuseWhileFolderRunGoes(lock)) return;
    std::string script;
    ReadScriptFile(scriptPath, script);
    StartBatch(PlanChosenScript(scriptPath, script, m_fileList.Entries()));
}

void CVexiVideoDlg::OnStop() {
    if (m_run.IsHeld()) {
        m_run.Stop();
    } else if (m_watchedRun) {
        m_watchedRun->Stop();
        m_watchedRun.reset();
    } else {
        return;
    }
    EnableControlsAfterRun(GetSafeHwnd());
    EndBatch(true);
}

// Pause, or Resume while the run shows as paused: this window's run at once;
// a run that another window started, by that window.
void CVexiVideoDlg::OnPause() {
    if (!m_runDisplay.IsShowing()) return;
    const bool pause = !m_runDisplay.IsShowingPaused();
    if (m_runDisplay.IsShowingWatchedRun()) {
        if (m_watchedRun) m_watchedRun->Pause(pause);
    } else {
        m_run.Pause(pause);
    }
    m_runDisplay.Show();
}
