// A subtitle font the system has, when the settings name a font file that is
// not there (a Korean default on a Western Windows, say): common fonts of the
// code page first, then any TrueType font of the fonts folder.
#pragma once

#include <string>
#include <vector>

// File names of fonts in the fonts folder that most systems of `codePage` have, best first.
std::vector<std::string> CommonFontFiles(unsigned codePage);

// A TrueType file name (.ttf or .ttc, any letter case).
bool IsTrueTypeFileName(const std::string& name);
