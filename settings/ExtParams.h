// The extended parameter file VEXIEXTPARAM.ini beside the program: one extra
// entry for each of fourteen lists of the settings dialog.
#pragma once

#include <windows.h>

// Reads the file (when it exists) into g_tagVexiExtParam, appends each non-empty
// text to its list of `dialog`, sets the value lists' extra slots and keeps the
// working record's choices inside their lists. In player mode the codec list
// offers only the player's codecs, so the extra codec is not appended there.
void LoadExtParams(HWND dialog);
