// Harness only: the control texts of a shown dialog that do not fit their
// controls, measured with each control's own font: labels (wrapped where the
// control wraps), buttons, check boxes, group box captions and the titles of a
// list view's header. Edit boxes and drop-down lists are left out: their text
// is content, which may scroll; but the entries of a list that are the
// program's own texts are measured when asked (FindCutListEntries).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One line per text that is cut, naming the control and the room it lacks.
std::vector<std::string> FindCutTexts(HWND dialog);

// The same for every entry of the drop-down lists `listIds` of `dialog` whose
// entries are texts of the program (a language file's among them), measured
// against the list's selection field.
std::vector<std::string> FindCutListEntries(HWND dialog, const std::vector<int>& listIds);
