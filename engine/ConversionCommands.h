// What Start, Generate command line and Run command line need of the script
// and the encoder beside it; the main window runs them.
#pragma once

#include <windows.h>

#include <string>

// VexiConvert.bat in the program folder.
std::string ConvertScriptPath();

// The encoder that serves a script: mencoder.exe in the script's own folder;
// empty for a path without a folder.
std::string EncoderBeside(const std::string& scriptPath);

// Generate command line: the script opened in Notepad.
void OpenScriptInNotepad(const std::string& scriptPath);

// Run command line: a batch script picked in the open-file dialog owned by
// `owner`. False when the dialog was cancelled or the name cannot be held in
// the ANSI code page.
bool ChooseScriptToRun(HWND owner, std::string& scriptPath);
