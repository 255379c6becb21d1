// The few messages the main window shows: a run of the folder is going, rows
// the script leaves out, files an Add could not take, a script name the
// interpreter cannot be given. Texts come from the string table, so language
// files relabel them; names are shown in UTF-16, exactly as the shell gave them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "engine/ConvertScript.h"
#include "media/FileList.h"
#include "media/VexiFileList.h"

void ShowRunGoing(HWND owner);
void ShowSkippedRows(HWND owner, const std::vector<SkippedRow>& skipped, const std::vector<_tagVexiFileList>& entries);
// One message for all that an Add, a drop, the command line or the kept list
// could not take, and why; none when it took everything.
void ShowAddRefusals(HWND owner, const AddRefusals& refusals);
void ShowScriptNamePercent(HWND owner);
