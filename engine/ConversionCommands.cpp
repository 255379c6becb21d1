// Start, Generate command line and Run command line: write and run the batch
// script, write it and open it in Notepad, or run a script the user picks.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/AnsiText.h"
#include "engine/EncoderInterface.h"
#include "resources/resource.h"
#include "shell/FileChecks.h"
#include "shell/LocalText.h"
#include "shell/ProgramDirectory.h"
#include "shell/VexiVideoDlg.h"
#include "supervision/EncoderRun.h"
#include "supervision/RunControl.h"

namespace {

std::string ScriptPath() { return GetProgramFolder() + "\\" + kScriptFileName; }

// The encoder must lie in the folder of the script it serves.
std::string EncoderBeside(const std::string& scriptPath) {
    const std::size_t lastBackslash = FindLastChar(scriptPath, '\\');
    if (lastBackslash == std::string::npos) return {};
    return scriptPath.substr(0, lastBackslash) + "\\" + kEncoderFileName;
}

// The controls go off before the run starts: a script that ends at once then
// finds them off and switches them back on, never the other way round.
void RunScript(const std::string& scriptPath) {
    DisableControlsDuringRun();
    if (RunEncoderProcess(scriptPath.c_str()) < 0) EnableControlsAfterRun();
}

}  // namespace

void CVexiVideoDlg::OnStart() {
    // A script that could not be written is never run: the file there may be an old one.
    if (WriteConvertScript() < 0) return;
    const std::string scriptPath = ScriptPath();
    if (!FileExists(EncoderBeside(scriptPath))) return;
    RunScript(scriptPath);
}

void CVexiVideoDlg::OnGenerateCommandLine() {
    if (WriteConvertScript() < 0) return;
    if (ListView_GetItemCount(m_ctlFileList) < 1) return;
    // Quoted, so a program folder with blanks names one file.
    const std::string parameters = "\"" + ScriptPath() + "\"";
    ::ShellExecuteA(nullptr, "open", "notepad.exe", parameters.c_str(), "", SW_SHOW);
}

void CVexiVideoDlg::OnRunCommandLine() {
    const std::string label = LoadLocalText(IDS_FILTER_BATCH);
    // "label(*.bat) |*.bat||" with the bars as the separators the dialog reads.
    std::string filter = label + "(*.bat) |*.bat||";
    std::replace(filter.begin(), filter.end(), '|', '\0');

    char chosen[MAX_PATH] = "";
    const std::string initialName = ScriptPath();
    if (initialName.size() < sizeof chosen) std::strcpy(chosen, initialName.c_str());

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    // Owned by the main window: while it is open no other run can be started.
    dialog.hwndOwner = GetSafeHwnd();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = sizeof chosen;
    dialog.lpstrDefExt = "bat";
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    if (!::GetOpenFileNameA(&dialog)) return;

    const std::string scriptPath = chosen;
    if (!FileExists(EncoderBeside(scriptPath))) return;
    RunScript(scriptPath);
}
