#include "shell/ConversionCommands.h"

#include <shellapi.h>

#include <vector>

#include "base/AnsiPath.h"
#include "base/LocalText.h"
#include "dialogkit/OpenFileDialog.h"
#include "engine/ConvertScriptWriter.h"
#include "resources/resource.h"

void OpenScriptInNotepad(const std::string& scriptPath) {
    // Quoted, so a program folder with blanks names one file.
    const std::string parameters = "\"" + scriptPath + "\"";
    ::ShellExecuteA(nullptr, "open", "notepad.exe", parameters.c_str(), "", SW_SHOW);
}

bool ChooseScriptToRun(HWND owner, std::string& scriptPath) {
    OpenFileRequest request;
    // Owned by the main window: while it is open no other run can be started.
    request.owner = owner;
    request.filter = FilterFromBars(LoadLocalText(IDS_FILTER_BATCH) + "(*.bat) |*.bat||");
    request.initialName = ConvertScriptPath();
    request.defaultExtension = "bat";
    const std::vector<std::wstring> chosen = ChooseFilesToOpen(request);
    return !chosen.empty() && ToExactAnsiPath(chosen.front(), scriptPath);
}
