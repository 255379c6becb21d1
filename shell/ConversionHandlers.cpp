// The main window's Start, Generate command line, Run command line and Stop.
#include <string>

#include "base/FileChecks.h"
#include "engine/ConversionCommands.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"
#include "supervision/RunControl.h"

int CVexiVideoDlg::WriteConvertScript() {
    return ::WriteConvertScript(m_fileList.Entries(), ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG));
}

void CVexiVideoDlg::OnStart() {
    const std::string scriptPath = ConvertScriptPath();
    // A script that could not be written is never run: the file there may be an old one.
    if (WriteConvertScript() < 0) return ShowScriptNotWritten(scriptPath);
    if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
    if (!AskAboutExistingOutputs(scriptPath)) return;
    StartBatch(scriptPath, true);
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    if (WriteConvertScript() < 0) return ShowScriptNotWritten(ConvertScriptPath());
    if (m_fileList.Entries().empty()) return;
    OpenScriptInNotepad(ConvertScriptPath());
}

void CVexiVideoDlg::OnRunCommandLine() {
    std::string scriptPath;
    if (!ChooseScriptToRun(GetSafeHwnd(), scriptPath)) return;
    if (!FileExists(EncoderBeside(scriptPath))) return ShowEncoderMissing(scriptPath);
    StartBatch(scriptPath, false);
}

void CVexiVideoDlg::OnStop() {
    if (!IsEncoderRunHeld()) return;
    StopEncoderRun();
    EnableControlsAfterRun();
    EndBatch(true, false);
}
