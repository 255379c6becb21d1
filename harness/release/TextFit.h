// Harness only: the control texts of a shown dialog that do not fit their
// controls, measured with each control's own font: labels (wrapped where the
// control wraps), buttons, check boxes, group box captions and the titles of a
// list view's header. Edit boxes and drop-down lists are left out: their text
// is content, which may scroll.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One line per text that is cut, naming the control and the room it lacks.
std::vector<std::string> FindCutTexts(HWND dialog);
