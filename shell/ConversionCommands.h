// What Generate command line and Run command line show: the script opened in
// Notepad, and the open-file dialog that picks a script to run.
#pragma once

#include <windows.h>

#include <string>

// Generate command line: the script opened in Notepad.
void OpenScriptInNotepad(const std::string& scriptPath);

// Run command line: a batch script picked in the open-file dialog owned by
// `owner`. False when the dialog was cancelled or the name cannot be held in
// the ANSI code page.
bool ChooseScriptToRun(HWND owner, std::string& scriptPath);
