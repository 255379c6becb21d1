// The main window's Start, Generate command line, Run command line and Stop.
#include <string>

#include "base/FileChecks.h"
#include "engine/ConversionCommands.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"
#include "supervision/RunControl.h"

namespace {

// The controls go off before the run starts: a script that ends at once then
// finds them off and switches them back on, never the other way round.
void RunScript(const std::string& scriptPath) {
    DisableControlsDuringRun();
    if (RunEncoderProcess(scriptPath.c_str()) < 0) EnableControlsAfterRun();
}

}  // namespace

int CVexiVideoDlg::WriteConvertScript() {
    return ::WriteConvertScript(m_fileList.Entries(), ItemText(IDC_OUTPATH), ItemText(IDC_SAVEFLAG));
}

void CVexiVideoDlg::OnStart() {
    // A script that could not be written is never run: the file there may be an old one.
    if (WriteConvertScript() < 0) return;
    const std::string scriptPath = ConvertScriptPath();
    if (!FileExists(EncoderBeside(scriptPath))) return;
    RunScript(scriptPath);
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    if (WriteConvertScript() < 0) return;
    if (m_fileList.Entries().empty()) return;
    OpenScriptInNotepad(ConvertScriptPath());
}

void CVexiVideoDlg::OnRunCommandLine() {
    std::string scriptPath;
    if (!ChooseScriptToRun(GetSafeHwnd(), scriptPath)) return;
    if (!FileExists(EncoderBeside(scriptPath))) return;
    RunScript(scriptPath);
}

void CVexiVideoDlg::OnStop() {
    if (!IsEncoderRunHeld()) return;
    StopEncoderRun();
    EnableControlsAfterRun();
}
