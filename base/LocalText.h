// Localised control texts: a language file beside the program can relabel the
// controls and captions of dialogs 102, 129 and 131 and the string-table texts.
#pragma once

#include <windows.h>

#include <string>

// Set by the settings file: the language file's base name, and the in-use flag.
void SetLanguageName(const std::string& name);
bool IsLanguageInUse();

// Reads <program directory><language name>.txt into the text map; a file that
// cannot be opened clears the in-use flag.
void LoadLanguageFile();

// Relabels the direct children of `dialog` and its caption (key = dialogId).
void ApplyLanguageTexts(HWND dialog, int dialogId);

// The language file's text for a string number, else the string table's.
std::string LoadLocalText(int id);
