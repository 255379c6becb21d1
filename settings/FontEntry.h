// The font box of the settings dialog: entries made from the installed font
// registrations, and the box text turned back into a font path. No Win32 here.
#pragma once

#include <string>

// The folder that stands for every registration given without a path.
constexpr char kFontFolder[] = "C:\\WINDOWS\\Fonts\\";

// Makes the box entry "name [file.ttf]" for a registration (display name and
// file name as the registry holds them). False for registrations that are not
// offered: a full path (holds ':'), or a file that is not .ttf or .ttc.
bool MakeFontEntry(const std::string& displayName, const std::string& fileName, std::string& entry);

// The path stored for the box text: an entry "... [file]" becomes the file in
// kFontFolder, anything else (a typed path) stays as it is; at most 259 characters.
std::string FontPathFromBoxText(const std::string& text);
