// The font box of the settings dialog, filled from the installed fonts.
#pragma once

#include <windows.h>

// Adds one entry "name [file]" to the font box 1098 of `dialog` for each
// TrueType font registered with the system; nothing when the key cannot be read.
void FillFontList(HWND dialog);
