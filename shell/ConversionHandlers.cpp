// The main window's Start, Generate command line, Run command line and Stop.
// A run belongs to the program folder: while one goes, in this window or
// another, none of the three commands writes or starts a script.
#include <string>
#include <vector>

#include "base/FileChecks.h"
#include "engine/ConversionCommands.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"
#include "shell/UserMessages.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"
#include "supervision/FolderRun.h"
#include "supervision/RunControl.h"
#include "supervision/WatchedRun.h"

bool CVexiVideoDlg::RefuseWhileFolderRunGoes(const FolderStartLock& lock) {
    // A lock another window holds for long is a start that has not finished: that counts as going.
    if (lock.Held() && !IsFolderRunGoing()) return false;
    ShowRunGoing(GetSafeHwnd());
    WatchRunOfFolder();
    return true;
}

int CVexiVideoDlg::WriteConvertScript(std::vector<SkippedRow>* skipped) {
    return ::WriteConvertScript(m_fileList.Entries(), ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG), skipped);
}

void CVexiVideoDlg::OnStart() {
    std::vector<SkippedRow> skipped;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes(lock)) return;
        const std::string scriptPath = ConvertScriptPath();
        // A script that could not be written is never run: the file there may be an old one.
        if (WriteConvertScript(&skipped) < 0) return ShowScriptNotWritten(scriptPath);
        if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
        if (!AskAboutExistingOutputs(scriptPath)) return;
        StartBatch(scriptPath, true);
    }
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    std::vector<SkippedRow> skipped;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes(lock)) return;
        if (WriteConvertScript(&skipped) < 0) return ShowScriptNotWritten(ConvertScriptPath());
    }
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
    if (m_fileList.Entries().empty()) return;
    OpenScriptInNotepad(ConvertScriptPath());
}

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
    StartBatch(scriptPath, false);
}

void CVexiVideoDlg::OnStop() {
    if (IsEncoderRunHeld()) {
        StopEncoderRun();
    } else if (IsRunWatched()) {
        StopWatchedRun();
    } else {
        return;
    }
    EnableControlsAfterRun();
    EndBatch(true, false);
}
