// The program's windows as another process finds and works them: its dialogs
// and their controls, by the ids of resources/resource.h.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A shown top-level dialog of process `process` (0: of any process) other than
// `exclude` that holds a control `holding` (0: any dialog); null when none.
HWND FindShownDialog(DWORD process, HWND exclude, int holding = 0);

// The program's main window (of `process`, or of any process); null when none is shown.
HWND FindMainWindow(DWORD process = 0);

// Every main window shown, of every copy of the program that runs.
std::vector<HWND> ShownMainWindows();

// A message box the program shows besides `mainWindow`: a dialog of nothing
// but static texts and buttons; null when none. Its text goes to `text`.
HWND FindMessageBox(HWND mainWindow, std::string& text);

// A dialog the program shows besides `mainWindow` that holds control `holding`.
HWND FindProgramDialog(HWND mainWindow, int holding);

// A button press as the user makes it: posted, so a command that opens a modal
// dialog does not hold the driver; a disabled button does not react.
void PressButton(HWND dialog, int id);
// The same, returning once the program has handled the press.
void PressButtonAndWait(HWND dialog, int id);
// The same, returning once the program has handled the press or has opened
// a dialog meanwhile (a modal one holds the press until it closes), so that
// what the driver asks next sees the press done.
void PressButtonAndSettle(HWND dialog, int id);
// A press sent as PressButtonAndSettle sends it, not waited for: its number
// (0 when it could not be sent), which PressWasHandled takes to tell whether
// the program has handled it.
ULONG_PTR PressButtonNoted(HWND dialog, int id);
bool PressWasHandled(ULONG_PTR press);

// A key press typed into control `id` as the user does: the control gets the
// focus (by its dialog), then the keyboard brings the key, with Ctrl held when asked.
void TypeKey(HWND dialog, int id, WORD key, bool control = false);

bool IsItemEnabled(HWND dialog, int id);
// The text of a window of another process (WM_GETTEXT and WM_SETTEXT carry it across).
std::string TextOf(HWND window);
std::string ItemText(HWND dialog, int id);
void SetItemText(HWND dialog, int id, const std::string& text);

// A conversion run is on from Start until the program switches its controls
// back on, Start among them.
bool RunIsOn(HWND mainWindow);

// The text of a cell of the file list, read through the program's own memory
// (the list view takes its item by a pointer into that process).
std::string FileListCell(HWND mainWindow, int row, int column);
// The same in UTF-16, as the list view holds it: names the code page cannot hold come whole.
std::wstring FileListCellWide(HWND mainWindow, int row, int column);

// Rows of the file list. Sent, so it returns once the window's thread is back
// in its message loop, that is after an Add command has finished; -1 when it did not answer.
int FileListRows(HWND mainWindow);
