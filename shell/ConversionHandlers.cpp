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

namespace {

// The controls go off before the run starts: a script that ends at once then
// finds them off and switches them back on, never the other way round.
void RunScript(HWND window, const std::string& scriptPath) {
    DisableControlsDuringRun();
    const int result = RunEncoderProcess(scriptPath.c_str());
    if (result >= 0) return;
    EnableControlsAfterRun();
    if (result == kRunScriptNameUnusable) ShowScriptNamePercent(window);
}

}  // namespace

int CVexiVideoDlg::WriteConvertScript(std::vector<SkippedRow>* skipped) {
    return ::WriteConvertScript(m_fileList.Entries(), ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG), skipped);
}

bool CVexiVideoDlg::RefuseWhileFolderRunGoes() {
    if (!IsFolderRunGoing()) return false;
    ShowRunGoing(GetSafeHwnd());
    WatchRunOfFolder();
    return true;
}

void CVexiVideoDlg::OnStart() {
    std::vector<SkippedRow> skipped;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes()) return;
        // A script that could not be written is never run: the file there may be an old one.
        if (WriteConvertScript(&skipped) < 0) return;
        const std::string scriptPath = ConvertScriptPath();
        if (FileExists(EncoderBeside(scriptPath))) RunScript(GetSafeHwnd(), scriptPath);
    }
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    std::vector<SkippedRow> skipped;
    {
        const FolderStartLock lock;
        if (RefuseWhileFolderRunGoes()) return;
        if (WriteConvertScript(&skipped) < 0) return;
    }
    if (!skipped.empty()) ShowSkippedRows(GetSafeHwnd(), skipped, m_fileList.Entries());
    if (m_fileList.Entries().empty()) return;
    OpenScriptInNotepad(ConvertScriptPath());
}

void CVexiVideoDlg::OnRunCommandLine() {
    if (RefuseWhileFolderRunGoes()) return;
    std::string scriptPath;
    if (!ChooseScriptToRun(GetSafeHwnd(), scriptPath)) return;
    if (!FileExists(EncoderBeside(scriptPath))) return;
    // Another window may have started a run while the dialog was open.
    const FolderStartLock lock;
    if (RefuseWhileFolderRunGoes()) return;
    RunScript(GetSafeHwnd(), scriptPath);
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
}
