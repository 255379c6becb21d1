// This thread's windows as a script step reaches them: the dialogs it shows,
// key presses as the keyboard brings them, texts as the user reads them, and
// window classes.
#pragma once

#include <windows.h>

#include <string>

// The visible top-level window of this thread whose caption is `caption`, or null.
HWND FindThreadDialog(const std::string& caption);

// A visible dialog of this thread other than `exclude` (one a command opened), or null.
HWND FindOtherThreadDialog(HWND exclude);

// Ends every dialog this thread shows, nested ones too, with IDCANCEL and
// without the steps their own Close button would take.
void EndThreadDialogs();

// A key press as the keyboard would bring it to `dialog`: to its focused control.
void PressKey(HWND dialog, WPARAM key);

// A window's text in UTF-16, so texts compare alike under every code page.
std::wstring WideText(HWND window);

// The name of a window's class ("Button", "#32770" for a dialog, ...).
std::string ClassName(HWND window);
